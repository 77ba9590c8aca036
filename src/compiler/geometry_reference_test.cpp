// The points computed from the plan against the table that the old per-metre steps build
// (testing/reference_geometry.h), bit for bit, for the built-in line and for generated lines
// that take every road through the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/compile_state.h"
#include "compiler/geometry.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "testing/generated_line.h"
#include "testing/reference_geometry.h"

namespace compila {
namespace {

struct Compiled {
  CompileState t;
  ReferenceGeometry reference;
};

std::string lowercase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Compiles the line text, and replays its curve records on the reference steps as the line
// compiler calls the steps: seed, one call per curve until one passes the point limit, then
// the straight tail. The texts here keep every record on a line of its own.
Compiled compila(const std::string& linea, int32_t length) {
  Compiled c{CompileState{}, ReferenceGeometry(length + kRouteMargin)};
  c.t.nome_linea = "Linea";
  c.t.nome_treno = "Treno";
  c.t.crea_tracciato = 1;
  MemorySourceTexts sources(linea, kEmptyTreno);
  memorizza_dati(c.t, sources);

  c.reference.seed_of();
  int32_t i = 2;
  bool within_limit = true;
  std::istringstream lines(linea);
  std::string riga;
  while (within_limit && std::getline(lines, riga)) {
    if (!lowercase(riga).starts_with("curva")) continue;
    std::istringstream fields(riga);
    std::string word, inizio, curve_length;
    std::getline(fields, word, ',');
    std::getline(fields, inizio, ',');
    std::getline(fields, curve_length, ',');
    within_limit =
        c.reference.follow_curve(i, std::stoi(inizio), std::stoi(curve_length), *curvature(word));
  }
  if (within_limit) c.reference.full(i);
  return c;
}

// Bit for bit: the tag and both doubles of every point.
void compare(const Compiled& c) {
  const std::vector<TrackPoint> computed = point_table(c.t.track_plan);
  const std::vector<TrackPoint>& expected_values = c.reference.points();
  ASSERT_EQ(computed.size(), expected_values.size());
  for (size_t m = 0; m < expected_values.size(); ++m) {
    const TrackPoint& a = expected_values[m];
    const TrackPoint& p = computed[m];
    if (p.tipo != a.tipo || std::bit_cast<uint64_t>(p.x) != std::bit_cast<uint64_t>(a.x) ||
        std::bit_cast<uint64_t>(p.y) != std::bit_cast<uint64_t>(a.y)) {
      FAIL() << "point " << m << " is (" << p.x << ", " << p.y << ") tag "
             << static_cast<int>(p.tipo) << ", the old steps give (" << a.x << ", " << a.y
             << ") tag " << static_cast<int>(a.tipo);
    }
  }
}

std::string linea(int32_t length, const std::string& curve) {
  return "[generale]\r\nlunghezza percorso, " + std::to_string(length) + "\r\n[curve]\r\n" + curve +
         "[fine]\r\n";
}

TEST(GeometryPlan, BuiltInLineGivesThePointsOfTheOldSteps) {
  const Compiled c = compila(text_in_bytes(linea_text()), 310000);
  ASSERT_EQ(c.t.codice_errore, 0);
  EXPECT_LT(c.t.track_plan.stretches.size(), 400u);  // a plan, not a point per metre
  compare(c);
}

// In pieces of any size, across the ends of the runs, the same points in the same order.
TEST(GeometryPlan, PiecesOfRunsGiveThePointsOfTheTable) {
  const Compiled c = compila(text_in_bytes(linea_text()), 310000);
  const std::vector<TrackPoint> tabella = point_table(c.t.track_plan);
  for (int32_t piece : {1, 7, 6553, 400000}) {
    SCOPED_TRACE(piece);
    StepState s = initial_state(c.t.track_plan);
    size_t m = 2;
    for (const TrackStretch& r : c.t.track_plan.stretches) {
      for (int32_t da = r.inizio; da < r.fine; da += piece) {
        compute_stretch(r, da, std::min(r.fine, da + piece), s, [&](double x, double y) {
          EXPECT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(tabella[m].x)) << m;
          EXPECT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(tabella[m].y)) << m;
          ++m;
        });
      }
    }
    EXPECT_EQ(m, static_cast<size_t>(c.t.track_plan.fine()));
  }
}

TEST(GeometryPlan, GeneratedLinesGiveThePointsOfTheOldSteps) {
  struct Case {
    const char* nome;
    int32_t length;
    std::string curve;
    int32_t state;
  };
  std::string every_class;
  for (int kind_class = 1; kind_class <= 6; ++kind_class) {
    const int32_t a = kind_class * 4000;
    every_class += "curvad" + std::to_string(kind_class) + ", " + std::to_string(a) + ", 700\r\n";
    every_class +=
        "CURVAS" + std::to_string(kind_class) + ", " + std::to_string(a + 2000) + ", 900\r\n";
  }
  const Case cases[] = {
      {"every class, both sides, straight tail", 40000, every_class, 0},
      // The second starts inside the first: only its rest is turned; the third lies wholly
      // behind the current point and turns nothing.
      {"a curve cut by the next one", 20000,
       "curvad5, 3000, 2000\r\ncurvas6, 4000, 1500\r\ncurvad1, 4500, 200\r\ncurvas4, 9000, 10\r\n",
       0},
      {"the point limit", 1000000, "curvad4, 500000, 1000\r\ncurvas2, 999900, 200\r\n", 103},
      {"a straight line only", 5000, "", 0},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.nome);
    const Compiled c = compila(linea(test_case.length, test_case.curve), test_case.length);
    EXPECT_EQ(c.t.codice_errore, test_case.state);
    compare(c);
  }
}

TEST(GeometryPlan, LongGeneratedLinesGiveThePointsOfTheOldSteps) {
  for (int32_t length : {310000, 1000000}) {
    SCOPED_TRACE(length);
    const Compiled c = compila(generated_line(length), length);
    ASSERT_EQ(c.t.codice_errore, 0);
    compare(c);
  }
}

}  // namespace
}  // namespace compila
