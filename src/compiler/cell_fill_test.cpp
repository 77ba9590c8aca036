/*
 * Runs `fill_cells` on a ten-cell route and compares the whole row after a fill, so that a stray
 * write shows up as well as a missing one. A table of cases covers the ranges and the ways of
 * stopping; two further tests check that a cell's other fields are left alone and what a failed
 * fill leaves behind.
 */
#include "compiler/cell_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compile_failure.h"
#include "testing/route_records.h"

namespace compila {
namespace {

// A route of cells 0 to 9 (numero_celle 9), every `velocita` 0.
RouteTables ten_cells() {
  RouteTables t;
  // `numero_celle` is the index of the last cell, not the count, so `FillStop::last_cell` ends
  // before cell 9 while the other two modes can write it.
  t.numero_celle = 9;
  t.percorso.assign(10, CellaPercorso{});
  t.route_created = true;
  return t;
}

std::vector<int> velocita(const RouteTables& t) {
  std::vector<int> v;
  for (const CellaPercorso& c : t.percorso) v.push_back(c.velocita);
  return v;
}

TEST(CellFill, FillsFromTheNextCellUpToThePositionAndAtLeastOneCell) {
  struct Case {
    FillStop stop;
    int64_t next, up_to;
    std::vector<int> cells;
    int64_t next_after;
  };
  // Each row gives the stop, `next`, `up_to`, the expected cells and `next` afterwards. From 6 to
  // 2, the fill's limit is max(2, 7) = 7, so cell 6 alone is written. From 9 to 9 with
  // `last_cell`, the end is min(9, 10) = 9: there even the one-cell minimum gives way and `next`
  // stays put.
  const Case cases[] = {
      {FillStop::fail, 0, 3, {7, 7, 7, 0, 0, 0, 0, 0, 0, 0}, 3},
      {FillStop::fail, 2, 5, {0, 0, 7, 7, 7, 0, 0, 0, 0, 0}, 5},
      // Already at or past the position: one cell all the same.
      {FillStop::fail, 4, 4, {0, 0, 0, 0, 7, 0, 0, 0, 0, 0}, 5},
      {FillStop::fail, 6, 2, {0, 0, 0, 0, 0, 0, 7, 0, 0, 0}, 7},
      {FillStop::fail, 7, 10, {0, 0, 0, 0, 0, 0, 0, 7, 7, 7}, 10},
      // The end of the table ends the fill quietly; the last cell is written.
      {FillStop::table_end, 7, 20, {0, 0, 0, 0, 0, 0, 0, 7, 7, 7}, 10},
      {FillStop::table_end, 10, 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10},
      // A speed record's fill never writes the last cell.
      {FillStop::last_cell, 7, 20, {0, 0, 0, 0, 0, 0, 0, 7, 7, 0}, 9},
      {FillStop::last_cell, 9, 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9},
      {FillStop::last_cell, 0, 2, {7, 7, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    RouteTables t = ten_cells();
    int64_t next = c.next;
    fill_cells(t, &CellaPercorso::velocita, 7, next, c.up_to, c.stop, "the speed fill reaches");
    EXPECT_EQ(velocita(t), c.cells) << c.next << " to " << c.up_to;
    EXPECT_EQ(next, c.next_after) << c.next << " to " << c.up_to;
  }
}

TEST(CellFill, WritesOnlyItsOwnField) {
  RouteTables t = ten_cells();
  t.percorso[1].tipo = cell_kind::segnale;
  t.percorso[1].aderenza = 3;
  int64_t next = 0;
  fill_cells(t, &CellaPercorso::pendenza, 106, next, 2, FillStop::fail, "");
  CellaPercorso expected;
  expected.tipo = cell_kind::segnale;
  expected.pendenza = 106;
  expected.aderenza = 3;
  // The whole cell is compared, so `tipo` and `aderenza`, set before the fill, must come through
  // it unchanged.
  EXPECT_EQ(t.percorso[1], expected);
}

TEST(CellFill, ACellBeyondTheTableFailsTheFillAfterTheCellsBeforeIt) {
  RouteTables t = ten_cells();
  int64_t next = 8;
  try {
    fill_cells(t, &CellaPercorso::aderenza, 5, next, 12, FillStop::fail,
               "the adhesion fill falls on cell {1}, a cell beyond its table");
    FAIL() << "no failure";
  } catch (const CompileFailure& e) {
    EXPECT_STREQ(e.what(), "the adhesion fill falls on cell 10, a cell beyond its table");
  }
  // The fill aims at 12 but the table ends at 10: cells 8 and 9 are written before the throw and
  // are not rolled back, and `next` rests on 10, the number the message reports.
  EXPECT_EQ(t.percorso[8].aderenza, 5);
  EXPECT_EQ(t.percorso[9].aderenza, 5);
  EXPECT_EQ(next, 10);
}

}  // namespace
}  // namespace compila
