#include "inspect/recover_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "compiler/route_tables.h"

namespace compila {
namespace {

// A slowdown at 110 km/h (no spacing points) starting in cell 100 and ending in cell 104:
// the finishing pass places one point in each window before the start, in the first free
// cell of 95-94-93, 89-88-87 and 82-81-80.
std::vector<CellaPercorso> cells_with_slowdown() {
  std::vector<CellaPercorso> c(200);
  c[100].tipo = cell_kind::slowdown_start;
  c[100].valore_1 = 110;
  c[104].tipo = cell_kind::slowdown_end;
  c[104].valore_1 = 110;
  return c;
}

void point(CellaPercorso& c, int16_t value) {
  c.tipo = cell_kind::abbattimento;
  c.valore_1 = value;
}

TEST(RecoverPoints, OnlyThePointsThePassDoesNotPlaceBecomeRecords) {
  struct Case {
    const char* nome;
    std::vector<std::pair<int, int16_t>> points;  // the file's kind-12 cells
    std::vector<ProfileRecord> record;
  };
  const std::vector<Case> cases = {
      {"the pass's own points", {{95, 180}, {89, 180}, {82, 180}}, {}},
      // A record of 200 in cell 95 sends the pass to cell 94.
      {"a record in the first cell of a window",
       {{95, 200}, {94, 180}, {89, 180}, {82, 180}},
       {{4750, 200}}},
      // A record of 180 where the pass would place its point, and the pass's one after it:
      // the first is the pass's, the other a record only if the pass leaves it.
      {"two points of 180 in one window",
       {{95, 180}, {94, 180}, {89, 180}, {82, 180}},
       {{4700, 180}}},
  };
  for (const Case& c : cases) {
    std::vector<CellaPercorso> cells = cells_with_slowdown();
    for (const auto& [k, v] : c.points) point(cells[static_cast<size_t>(k)], v);
    Report r;
    const std::vector<ProfileRecord> record = recover_abbattimenti(cells, r);
    EXPECT_TRUE(r.items().empty()) << c.nome;
    ASSERT_EQ(record.size(), c.record.size()) << c.nome;
    for (size_t i = 0; i < record.size(); ++i) {
      EXPECT_EQ(record[i].posizione, c.record[i].posizione) << c.nome;
      EXPECT_EQ(record[i].value, c.record[i].value) << c.nome;
    }
  }
}

}  // namespace
}  // namespace compila
