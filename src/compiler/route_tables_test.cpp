/*
 * Checks free_cell on a four-cell table: untouched cell 0 and the filler in cell 1 are free, while
 * the kinds set in cells 2 and 3 occupy theirs.
 */
#include "compiler/route_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace compila {
namespace {

TEST(RouteTables, OnlyEmptyAndFillerCellsOfTheTableAreFree) {
  RouteTables t;
  t.percorso.resize(4);
  t.percorso[1].tipo = cell_kind::montagna_filler;
  t.percorso[2].tipo = cell_kind::segnale;
  t.percorso[3].tipo = cell_kind::cartello;
  struct Case {
    int64_t cell;
    bool free;
  };
  // Indices -1 and 4 lie just outside the table and must give false.
  const std::vector<Case> cases{{-1, false}, {0, true},  {1, true},
                                {2, false},  {3, false}, {4, false}};
  for (const Case& c : cases) EXPECT_EQ(free_cell(t, c.cell), c.free) << c.cell;
}

}  // namespace
}  // namespace compila
