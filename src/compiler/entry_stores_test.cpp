/*
 * Checks the cells, counters and status codes that the four `memo_` stores leave behind, and the
 * order `progressive_ordina` gives to three table entries. The store tests share a fixture with an
 * empty route: a test puts obstacles in cells, calls a store and reads the state back. Rejections
 * are checked by copying `percorso` first and comparing the whole table afterwards, so a write far
 * from the entry shows too. Boards, signals and slowdown ends at position p are expected in cell
 * round(p / 50 + 1), while a montagna span runs from round(inizio / 50) to round(fine / 50 - 1).
 * The ordering tests need no route, just the table entries.
 */
#include "compiler/entry_stores.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compiler/compile_failure.h"
#include "testing/route_records.h"

namespace compila {
namespace {

constexpr int32_t kCells = 6340;  // a 310000 m route with its 7000 m margin

// Names the first cell that differs, so a failure says where the stray write went.
::testing::AssertionResult same_cells(const std::vector<CellaPercorso>& before,
                                      const std::vector<CellaPercorso>& after) {
  // The sizes must match before the loop, which indexes `after` with the bounds of `before`.
  if (before.size() != after.size()) return ::testing::AssertionFailure() << "size changed";
  for (size_t c = 0; c < before.size(); ++c) {
    if (!(before[c] == after[c])) {
      return ::testing::AssertionFailure()
             << "cell " << c << " was " << ::testing::PrintToString(before[c]) << ", now "
             << ::testing::PrintToString(after[c]);
    }
  }
  return ::testing::AssertionSuccess();
}

class EntryStores : public ::testing::Test {
 protected:
  EntryStores() {
    // One more than kCells, because cells are numbered 0 to `numero_celle` inclusive. The stores
    // throw without a created route, so the flag and the count are set along with the table.
    t.percorso.assign(kCells + 1, CellaPercorso{});
    t.route_created = true;
    t.numero_celle = kCells;
  }

  // `at` throws on a wrong cell number, so a mistake in a test's arithmetic fails that test
  // instead of reading past the table.
  CellaPercorso& cell(int c) { return t.percorso.at(static_cast<size_t>(c)); }

  void takes(int c, uint8_t tipo) { cell(c).tipo = tipo; }

  // The fixed values are distinct so that a mix-up shows in the result: s1 to s3 are 1, 2, 3 and
  // d1 to d3 are 5, 6, 7, which pair up as 15, 26 and 37. `rapp` is 4.
  void segnale(int32_t posizione, int32_t sx, int32_t dx, int32_t tempo) {
    memo_segnale(t, posizione, sx, 1, 2, 3, 4, dx, 5, 6, 7, tempo);
  }

  // Speed 50 and `f_tt` 9 are fixed here; tests that check or vary those two call the store
  // directly.
  void rallentamento(int32_t x, int32_t l, int32_t f_ta, int32_t d_v) {
    memo_rallentamento(t, x, 50, l, 9, f_ta, d_v);
  }

  CompileState t;
};

// ---- memo_montagna -------------------------------------------------------------------------

TEST_F(EntryStores, MontagnaWithFillersMarksEveryFourthFreeCell) {
  // 35300 / 50 gives first cell 706 and 36000 / 50 - 1 gives last cell 719. Fillers are due at
  // 709, 713 and 717, that is, from the fourth cell on in steps of four. The signal in 713 must
  // survive, and skipping it must not shift the filler at 717.
  takes(713, cell_kind::segnale);
  memo_montagna(t, 35300, 36000, 11);

  // The span arrays are filled from index 1, so the first span is at [1] when the count is 1.
  EXPECT_EQ(t.numero_montagne, 1);
  EXPECT_EQ(t.montagna_inizio[1], 35300);
  EXPECT_EQ(t.montagna_fine[1], 36000);
  EXPECT_EQ(cell(705).montagna, 0);
  EXPECT_EQ(cell(720).montagna, 0);
  for (int c = 706; c <= 719; ++c) {
    // Kind 11 is stored as 1: above 10 the tens part asks for fillers and is taken off the value
    // written to the cell. The cell occupied by the signal still gets the montagna kind.
    EXPECT_EQ(cell(c).montagna, 1) << "cell " << c;
    const uint8_t expected = (c == 709 || c == 717) ? cell_kind::montagna_filler
                             : c == 713             ? cell_kind::segnale
                                                    : cell_kind::free;
    EXPECT_EQ(cell(c).tipo, expected) << "cell " << c;
  }
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(EntryStores, MontagnaWithoutFillersWritesOnlyTheKind) {
  memo_montagna(t, 35300, 36000, 2);
  for (int c = 706; c <= 719; ++c) {
    EXPECT_EQ(cell(c).montagna, 2);
    EXPECT_EQ(cell(c).tipo, cell_kind::free);
  }
}

TEST_F(EntryStores, MontagnaCloseToThePreviousSpanBecomesKindThree) {
  struct Case {
    int32_t inizio;
    int32_t tipo;
    uint8_t expected;
  };
  const Case cases[] = {
      {36150, 2, 3},   // 150 m after the previous end
      {36151, 2, 2},   // 151 m: keeps its own kind
      {20000, 2, 3},   // before the previous span: the gap is negative
      {36150, 12, 3},  // a filler span keeps its fillers but not its kind
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.inizio);
    // `r` is the fixture's own state, so `cell()` sees what the calls through `r` write. Resetting
    // it for each case also clears the span count; otherwise the gap would be measured from the
    // previous case's second span.
    CompileState& r = t;
    r = CompileState{};
    r.percorso.assign(kCells + 1, CellaPercorso{});
    r.route_created = true;
    memo_montagna(r, 35000, 36000, 1);
    memo_montagna(r, k.inizio, k.inizio + 1000, k.tipo);
    // The first cell of the second span, without the + 1 used for boards and signals: 36150 / 50 =
    // 723. Three cells further, at 726, is where the first filler is due.
    const int before = static_cast<int>(round_to(k.inizio / 50.0));
    EXPECT_EQ(r.numero_montagne, 2);
    EXPECT_EQ(cell(before).montagna, k.expected);
    EXPECT_EQ(cell(before + 3).tipo, k.tipo > 10 ? cell_kind::montagna_filler : cell_kind::free);
  }
}

// An empty cell range is no error: the loop over cells has nothing to do, yet the span takes a
// place in the arrays and counts towards the limit.
TEST_F(EntryStores, MontagnaTooShortForACellIsStillCounted) {
  memo_montagna(t, 1000, 1020, 1);  // first 20, last 19
  EXPECT_EQ(t.numero_montagne, 1);
  EXPECT_EQ(t.montagna_fine[1], 1020);
  EXPECT_TRUE(same_cells(std::vector<CellaPercorso>(kCells + 1), t.percorso));
}

TEST_F(EntryStores, MontagnaLastCellRoundsAfterSubtractingOne) {
  // 75 / 50 - 1 = 0.5 rounds to 0; rounding 1.5 first would give 2 - 1 = 1.
  memo_montagna(t, 0, 75, 1);
  EXPECT_EQ(cell(0).montagna, 1);
  EXPECT_EQ(cell(1).montagna, 0);
}

TEST_F(EntryStores, LaterMontagnaOverwritesTheCommonCells) {
  // The first span covers cells 200 to 239 and the second 220 to 259, so 219 is the last cell the
  // second one leaves alone.
  memo_montagna(t, 10000, 12000, 1);
  memo_montagna(t, 11000, 13000, 2);  // overlaps: gap is negative, so kind 3
  EXPECT_EQ(cell(219).montagna, 1);
  EXPECT_EQ(cell(220).montagna, 3);
  EXPECT_EQ(cell(259).montagna, 3);
}

TEST_F(EntryStores, EightyFirstMontagnaIsRejectedWithoutTrace) {
  // The 500 m gaps keep the spans apart, and the last one ends at 79500. The rejected span at
  // 200000 therefore aims at untouched cells and asks for fillers, so that a partial write of
  // either kind would show.
  for (int32_t i = 0; i < kMaxMontagne; ++i) memo_montagna(t, i * 1000, i * 1000 + 500, 1);
  ASSERT_EQ(t.numero_montagne, 80);
  ASSERT_EQ(t.codice_errore, 0);
  const auto cells = t.percorso;
  const auto starts = t.montagna_inizio;
  const auto ends = t.montagna_fine;

  memo_montagna(t, 200000, 201000, 11);

  EXPECT_EQ(t.codice_errore, 26);
  EXPECT_EQ(t.numero_montagne, 80);
  EXPECT_EQ(t.montagna_inizio, starts);
  EXPECT_EQ(t.montagna_fine, ends);
  EXPECT_TRUE(same_cells(cells, t.percorso));
  ASSERT_EQ(t.diagnostics.size(), 1u);
  EXPECT_EQ(t.diagnostics[0].code, 26);
}

// ---- memo_indicatori_v_max -----------------------------------------------------------------

TEST_F(EntryStores, BoardValuesAreRoundedToTheNearest) {
  struct Case {
    int32_t vas;
    int32_t vad;
    int16_t expected;
  };
  // The expected value is vas · 20 + vad / 5, rounded: 140 and 12 give 2800 + 2.4, stored as 2802,
  // while 13 gives 2802.6, stored as 2803. The largest case is 32760 + 7 = 32767.
  const Case cases[] = {
      {140, 0, 2800}, {140, 12, 2802}, {140, 13, 2803},
      {0, -12, -2},   {0, -13, -3},    {1638, 35, 32767},  // the largest value that fits
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vad);
    // The cell has to be emptied between cases, since a second board on the same cell would be
    // rejected with status 21.
    cell(19) = CellaPercorso{};
    memo_indicatori_v_max(t, 900, k.vas, 0, 0, 0, k.vad, 0, 0, 0);
    EXPECT_EQ(cell(19).valore_1, k.expected);
  }
}

TEST_F(EntryStores, BoardFillsItsCell) {
  takes(19, cell_kind::montagna_filler);
  cell(19).montagna = 2;
  memo_indicatori_v_max(t, 900, 140, 100, 60, 3, 12, 25, 4, 2);
  // The second value is 100 · 20 + 25 / 5 = 2005, the third 1200.8 rounded to 1201, and the
  // stripes are 3 · 10 + 2 = 32. The board replaces the filler, but the cell keeps its montagna
  // kind.
  CellaPercorso expected{cell_kind::indicatore_v_max, 2802, 2005, 1201, 32};
  expected.montagna = 2;
  EXPECT_EQ(cell(19), expected);
  EXPECT_EQ(t.codice_errore, 0);
}

// Unlike the three board values, which throw when they do not fit, the stripes are reduced modulo
// 65536: 65540 becomes 4 and 32770 becomes -32766. The second board goes to another cell because
// 19 is already taken.
TEST_F(EntryStores, BoardStripesWrapAtSixteenBits) {
  memo_indicatori_v_max(t, 900, 0, 0, 0, 6554, 0, 0, 0, 0);  // 65540
  EXPECT_EQ(cell(19).valore_4, 4);
  memo_indicatori_v_max(t, 1900, 0, 0, 0, 3277, 0, 0, 0, 0);  // 32770
  EXPECT_EQ(cell(39).valore_4, -32766);
}

TEST_F(EntryStores, BoardValueBeyondSixteenBitsThrowsAndWritesNothing) {
  // 1638 · 20 + 40 / 5 = 32768 is one above the largest 16-bit value. The pairs are passed as the
  // third board value, so the first two have already proved valid when the failure comes, and the
  // cell must still be unwritten.
  const std::array<std::array<int32_t, 2>, 3> too_much = {{{1638, 40}, {1639, 0}, {-1639, -100}}};
  for (const auto& [vs, vd] : too_much) {
    EXPECT_THROW(memo_indicatori_v_max(t, 900, 0, 0, vs, 0, 0, 0, vd, 0), CompileFailure);
  }
  EXPECT_TRUE(same_cells(std::vector<CellaPercorso>(kCells + 1), t.percorso));
}

TEST_F(EntryStores, BoardOnATakenCellIsStatusTwentyOne) {
  takes(19, cell_kind::slowdown_start);
  const auto cells = t.percorso;
  memo_indicatori_v_max(t, 900, 140, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(t.codice_errore, 21);
  EXPECT_EQ(t.posizione_errore, 0);  // the caller sets it
  EXPECT_TRUE(same_cells(cells, t.percorso));
}

// ---- memo_segnale --------------------------------------------------------------------------

TEST_F(EntryStores, SignalFillsItsCellAndFourApproachMarks) {
  // Cell 45 is given a value in its other fields and an old mark of 99, to show that a signal's
  // approach mark may land on a cell taken by another object.
  cell(45) = CellaPercorso{cell_kind::indicatore_v_max, 11, 12, 13, 14, 15, 99, 1, 2, 3, 4};
  segnale(2300, 2, 2, 0);

  // rapp 4: 40 + 2·3 + 2
  EXPECT_EQ(cell(47), (CellaPercorso{cell_kind::segnale, 15, 26, 37, 48}));
  // The marks sit 2, 4, 6 and 8 cells before the signal. Their value is (3 · sx + dx) · 10 plus 1
  // to 4, here 80 + 1 for the nearest.
  const std::array<int, 4> marks_of = {45, 43, 41, 39};
  for (size_t b = 0; b < 4; ++b) EXPECT_EQ(cell(marks_of[b]).preavviso, 81 + b);
  for (const int c : {46, 44, 42, 40, 38, 37}) EXPECT_EQ(cell(c).preavviso, 0) << c;

  // The mark replaces only the mark.
  CellaPercorso expected{cell_kind::indicatore_v_max, 11, 12, 13, 14, 15, 81, 1, 2, 3, 4};
  EXPECT_EQ(cell(45), expected);
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(EntryStores, SignalDelayIsKeptOnlyForTwoLights) {
  struct Case {
    int32_t sx;
    int32_t tempo;
    uint8_t expected;
  };
  // With `sx` equal to 2, a delay of 1 to 100 is stored as 101, zero stays zero and larger values
  // are kept modulo 256, so 300 becomes 44. With the other `sx` values tried, 1 and 3, the stored
  // delay is 0.
  const Case cases[] = {
      {2, 50, 101},  {2, 1, 101},  {2, 100, 101}, {2, 0, 0},   {2, 101, 101},
      {2, 210, 210}, {2, 300, 44}, {1, 50, 0},    {1, 210, 0}, {3, 210, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "sx " << k.sx << " tempo " << k.tempo);
    cell(47) = CellaPercorso{};
    segnale(2300, k.sx, 0, k.tempo);
    EXPECT_EQ(cell(47).tempo, k.expected);
  }
}

TEST_F(EntryStores, SignalReplacesAFillerButNotAnotherObject) {
  takes(47, cell_kind::montagna_filler);
  segnale(2300, 1, 0, 0);
  EXPECT_EQ(cell(47).tipo, cell_kind::segnale);
  EXPECT_EQ(t.codice_errore, 0);

  takes(67, cell_kind::slowdown_start);
  const auto cells = t.percorso;
  segnale(3300, 1, 0, 0);
  EXPECT_EQ(t.codice_errore, 16);
  EXPECT_TRUE(same_cells(cells, t.percorso));  // no approach marks either
}

TEST_F(EntryStores, SignalArithmeticWrapsAtSixteenAndEightBits) {
  memo_segnale(t, 2300, 9, 7000, 0, -4000, 3277, 0, 0, 0, 0, 0);
  const CellaPercorso& s = cell(47);
  EXPECT_EQ(s.valore_1, 4464);               // 70000 - 65536
  EXPECT_EQ(s.valore_3, 25536);              // -40000 + 65536
  EXPECT_EQ(s.valore_4, -32766 + 27);        // 32770 + 27, wrapped
  EXPECT_EQ(cell(45).preavviso, 271 - 256);  // (27 · 10 + 1) modulo 256
}

// The store leaves `codice_errore` alone on success, so a caller that wants the result of one
// entry has to clear the code before the call.
TEST_F(EntryStores, SignalStoreDoesNotResetAnEarlierStatus) {
  t.codice_errore = 21;
  segnale(2300, 2, 2, 0);
  EXPECT_EQ(cell(47).tipo, cell_kind::segnale);
  EXPECT_EQ(t.codice_errore, 21);
}

TEST_F(EntryStores, SignalNearTheStartSkipsMarksBeforeCellZero) {
  segnale(300, 2, 2, 0);  // cell 7: marks at 5, 3, 1 and -1
  EXPECT_EQ(cell(7).tipo, cell_kind::segnale);
  EXPECT_EQ(cell(5).preavviso, 81);
  EXPECT_EQ(cell(3).preavviso, 82);
  EXPECT_EQ(cell(1).preavviso, 83);
  EXPECT_EQ(cell(0).preavviso, 0);
}

// ---- memo_rallentamento --------------------------------------------------------------------

TEST_F(EntryStores, SlowdownWithWarningBoardAndApproach) {
  // The start is at 53900 / 50 + 1 = 1079, the end 300 m later at 1085 and the warning board 1200
  // m earlier at 1055. The approach cells run backwards from 1054 to 1051, numbered 1 to 4 as they
  // move away from the board.
  memo_rallentamento(t, 53900, 50, 300, 9, 1, 50);

  const CellaPercorso& s = cell(1079);
  EXPECT_EQ(s.tipo, cell_kind::slowdown_start);
  EXPECT_EQ(s.valore_1, 50);
  EXPECT_EQ(s.valore_2, 50);
  EXPECT_EQ(s.valore_3, 9);
  const CellaPercorso& e = cell(1085);
  EXPECT_EQ(e.tipo, cell_kind::slowdown_end);
  EXPECT_EQ(e.valore_1, 50);
  EXPECT_EQ(e.valore_2, 50);
  EXPECT_EQ(e.valore_3, 9);
  const CellaPercorso& w = cell(1055);
  EXPECT_EQ(w.tipo, cell_kind::slowdown_warning);
  EXPECT_EQ(w.valore_1, 50);
  EXPECT_EQ(w.valore_2, 50);
  EXPECT_EQ(w.valore_3, 0);
  for (int i = 0; i < 4; ++i) {
    const CellaPercorso& a = cell(1054 - i);
    EXPECT_EQ(a.tipo, cell_kind::slowdown_approach);
    EXPECT_EQ(a.valore_1, i + 1);
    EXPECT_EQ(a.valore_2, i + 1);
  }
  EXPECT_EQ(cell(1050).tipo, cell_kind::free);
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(EntryStores, SlowdownWithoutDelayLeavesTheSecondValues) {
  // With `d_v` zero the second values are not written at all, rather than written as zero. The 7
  // put there beforehand tells the two apart.
  for (const int c : {1079, 1085, 1055, 1054, 1051}) cell(c).valore_2 = 7;
  memo_rallentamento(t, 53900, 50, 300, 9, 1, 0);
  for (const int c : {1079, 1085, 1055, 1054, 1051}) EXPECT_EQ(cell(c).valore_2, 7) << c;
  EXPECT_EQ(cell(1051).valore_1, 4);
}

TEST_F(EntryStores, SlowdownWithoutApproachFlagHasNoApproachCells) {
  rallentamento(53900, 300, 0, 50);
  EXPECT_EQ(cell(1055).tipo, cell_kind::slowdown_warning);
  for (int c = 1050; c <= 1054; ++c) EXPECT_EQ(cell(c).tipo, cell_kind::free);
}

TEST_F(EntryStores, SlowdownNearTheStartHasNoWarningBoard) {
  // The board would stand at 300 m, in cell 7, and is left out together with its approach cells,
  // while the slowdown itself is stored. Starting 50 m later puts the board in cell 8, which is
  // accepted.
  rallentamento(1500, 300, 1, 50);
  EXPECT_EQ(cell(31).tipo, cell_kind::slowdown_start);
  EXPECT_EQ(cell(37).tipo, cell_kind::slowdown_end);
  for (int c = 0; c <= 30; ++c) EXPECT_EQ(cell(c).tipo, cell_kind::free) << c;

  // This call runs on the same table; its start and end go to cells 32 and 38, next to the first
  // slowdown's 31 and 37, so they do not collide.
  rallentamento(1550, 300, 1, 50);
  EXPECT_EQ(cell(8).tipo, cell_kind::slowdown_warning);
  for (int c = 4; c <= 7; ++c) {
    EXPECT_EQ(cell(c).tipo, cell_kind::slowdown_approach);
    EXPECT_EQ(cell(c).valore_1, 8 - c);
  }
  EXPECT_EQ(cell(3).tipo, cell_kind::free);
}

TEST_F(EntryStores, ShortSlowdownIsAStart) {
  // 53910 / 50 + 1 = 1079.2 rounds to the start's own cell. When start and end share a cell, the
  // start is what must remain.
  rallentamento(53900, 10, 0, 0);
  EXPECT_EQ(cell(1079).tipo, cell_kind::slowdown_start);
  EXPECT_EQ(cell(1079).valore_1, 50);
}

// Positions that fall halfway between cells: c(p) rounds p / 50 + 1 as a whole, while the
// approach cells round (x - 1200) / 50 alone.
TEST_F(EntryStores, SlowdownCellsRoundHalvesAfterAddingOne) {
  memo_rallentamento(t, 1625, 50, 450, 9, 1, 0);
  // Halves round to the even neighbour: 33.5 goes up to 34, 42.5 down to 42 and 9.5 up to 10. That
  // is why adding 1 before or after rounding matters, and why cell 9 stays free between the board
  // and its approach cells.
  EXPECT_EQ(cell(34).tipo, cell_kind::slowdown_start);    // 1625 / 50 + 1 = 33.5
  EXPECT_EQ(cell(42).tipo, cell_kind::slowdown_end);      // 2075 / 50 + 1 = 42.5
  EXPECT_EQ(cell(10).tipo, cell_kind::slowdown_warning);  // 425 / 50 + 1 = 9.5
  EXPECT_EQ(cell(9).tipo, cell_kind::free);
  for (int c = 5; c <= 8; ++c) {  // 425 / 50 = 8.5 rounds to 8
    EXPECT_EQ(cell(c).tipo, cell_kind::slowdown_approach) << c;
    EXPECT_EQ(cell(c).valore_1, 9 - c) << c;
  }
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(EntryStores, SlowdownReplacesFillers) {
  // One filler under the board, the start, the end and an approach cell: a filler counts as free
  // in each of these four places.
  for (const int c : {1079, 1085, 1055, 1052}) takes(c, cell_kind::montagna_filler);
  rallentamento(53900, 300, 1, 50);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(cell(1052).tipo, cell_kind::slowdown_approach);
}

TEST_F(EntryStores, SlowdownOnATakenCellLeavesNoTrace) {
  struct Case {
    std::vector<int> taken_ones;
    int32_t expected;
  };
  // The checks run in the order board, start, end, with codes 17, 18 and 19, and the first taken
  // cell decides the code. They come before the first write, so a rejected slowdown leaves the
  // table as it was.
  const Case cases[] = {
      {{1055}, 17},       {{1079}, 18},
      {{1085}, 19},       {{1055, 1079, 1085}, 17},  // the warning board is checked first
      {{1079, 1085}, 18},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expected);
    t.percorso.assign(kCells + 1, CellaPercorso{});
    t.codice_errore = 0;
    for (const int c : k.taken_ones) takes(c, cell_kind::segnale);
    const auto cells = t.percorso;
    rallentamento(53900, 300, 1, 50);
    EXPECT_EQ(t.codice_errore, k.expected);
    EXPECT_TRUE(same_cells(cells, t.percorso));
  }
}

TEST_F(EntryStores, SlowdownWithATakenApproachCellStaysStored) {
  // A taken approach cell is treated differently from the other three: status 20 is reported, but
  // start, end and board stay. The four approach cells are checked together before one is written,
  // so 1054 and 1053 stay free although they come before the obstacle.
  takes(1052, cell_kind::segnale);
  rallentamento(53900, 300, 1, 50);
  EXPECT_EQ(t.codice_errore, 20);
  EXPECT_EQ(cell(1079).tipo, cell_kind::slowdown_start);
  EXPECT_EQ(cell(1085).tipo, cell_kind::slowdown_end);
  EXPECT_EQ(cell(1055).tipo, cell_kind::slowdown_warning);
  for (const int c : {1054, 1053, 1051}) EXPECT_EQ(cell(c).tipo, cell_kind::free) << c;
  EXPECT_EQ(cell(1052).tipo, cell_kind::segnale);
}

// ---- cells outside the table ---------------------------------------------------------------

TEST_F(EntryStores, CellsOutsideTheTableThrowAndWriteNothing) {
  const auto empty_ones = t.percorso;
  EXPECT_THROW(segnale(400000, 2, 2, 0), CompileFailure);
  EXPECT_THROW(segnale(-100, 2, 2, 0), CompileFailure);
  EXPECT_THROW(memo_indicatori_v_max(t, 317001, 140, 0, 0, 0, 0, 0, 0, 0), CompileFailure);
  EXPECT_THROW(rallentamento(316000, 2000, 1, 50), CompileFailure);  // end beyond
  // The end position start + length exceeds the 32-bit range here, so it must not be added up in
  // `int32_t` before the range check.
  EXPECT_THROW(rallentamento(300000, std::numeric_limits<int32_t>::max(), 1, 50), CompileFailure);
  EXPECT_THROW(rallentamento(1000, -2000, 0, 0), CompileFailure);  // end before
  // The span begins inside the table, at cell 6320, and ends beyond it, at 6359. Its whole range
  // has to be checked before the first cell, filler or counter is written.
  EXPECT_THROW(memo_montagna(t, 316000, 318000, 11), CompileFailure);
  EXPECT_THROW(memo_montagna(t, -500, 1000, 1), CompileFailure);
  EXPECT_TRUE(same_cells(empty_ones, t.percorso));
  EXPECT_EQ(t.numero_montagne, 0);
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(EntryStores, CellBeyondTheTableIsNamedInTheMessage) {
  try {
    // 349950 / 50 + 1 = 7000. The message has to carry both this cell and the original position,
    // so that the source entry can be found.
    segnale(349950, 1, 0, 0);
    FAIL() << "no failure";
  } catch (const CompileFailure& f) {
    EXPECT_NE(std::string(f.what()).find("cell 7000 is beyond the route cells (0 to 6340)"),
              std::string::npos)
        << f.what();
    EXPECT_NE(std::string(f.what()).find("349950"), std::string::npos) << f.what();
  }
}

TEST(EntryStoresWithoutRoute, EveryStoreThrowsBeforeTheRouteExists) {
  CompileState t;
  EXPECT_THROW(memo_montagna(t, 0, 1000, 1), CompileFailure);
  EXPECT_THROW(memo_indicatori_v_max(t, 900, 140, 0, 0, 0, 0, 0, 0, 0), CompileFailure);
  EXPECT_THROW(memo_segnale(t, 2300, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0), CompileFailure);
  EXPECT_THROW(memo_rallentamento(t, 53900, 50, 300, 0, 1, 0), CompileFailure);
  EXPECT_EQ(t.numero_montagne, 0);
}

// ---- progressive_ordina --------------------------------------------------------------------

using Triple = std::array<int32_t, 3>;
using References = std::array<Triple, 3>;  // entries 81, 82, 83

// The three references lie in consecutive table entries that begin at `progressiva_tre`.
void write_file(CompileState& t, const References& r) {
  for (size_t i = 0; i < 3; ++i) {
    VoceTabella& v = t.tabella[static_cast<size_t>(entry_role::progressiva_tre) + i];
    v.inizio = r[i][0];
    v.fine = r[i][1];
    v.posizione = r[i][2];
  }
}

References read_file(const CompileState& t) {
  References r{};
  for (size_t i = 0; i < 3; ++i) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(entry_role::progressiva_tre) + i];
    r[i] = {v.inizio, v.fine, v.posizione};
  }
  return r;
}

TEST(ProgressiveOrdina, OrdersTheThreeReferences) {
  const Triple a = {236000, -236000, 0};
  const Triple b = {75000, -75000, 0};
  const Triple c = {0, 91000, 0};
  const Triple zero = {0, 0, 0};
  struct Case {
    const char* nome;
    References read_values;
    References expected_values;
  };
  // References are ordered by falling start; among equal followers the higher entry comes first,
  // and a shared largest start clears all three. When the starts add up to zero, positive offsets
  // decide instead, and B goes before A even with the smaller offset, 7 against 8. A set flag adds
  // 100 to its reference's offset, so -236000 becomes -235900, and the flag itself stays set.
  const Case cases[] = {
      {"already in order", {a, b, c}, {a, b, c}},
      {"reverse order", {c, b, a}, {a, b, c}},
      {"largest in the middle", {b, a, c}, {a, b, c}},
      {"only uno given", {zero, zero, c}, {c, zero, zero}},
      {"largest start shared", {{{5000, 1, 0}, {5000, 2, 0}, {10, 3, 0}}}, {zero, zero, zero}},
      {"equal followers, higher entry first",
       {{{100000, 1, 0}, {5000, 2, 0}, {5000, 3, 0}}},
       {{{100000, 1, 0}, {5000, 3, 0}, {5000, 2, 0}}}},
      {"equal followers around the largest",
       {{{5000, 1, 0}, {100000, 2, 0}, {5000, 3, 0}}},
       {{{100000, 2, 0}, {5000, 3, 0}, {5000, 1, 0}}}},
      {"starts summing to zero order by offsets",
       {{{5000, 0, 0}, {-5000, 7, 0}, {0, 0, 0}}},
       {{{-5000, 7, 0}, {5000, 0, 0}, {0, 0, 0}}}},
      {"offset only in B", {{{0, 0, 0}, {0, 7, 0}, {0, 0, 0}}}, {{{0, 7, 0}, zero, zero}}},
      {"offsets in A and B",
       {{{0, 8, 0}, {0, 7, 0}, {0, -1, 0}}},
       {{{0, 7, 0}, {0, 8, 0}, {0, -1, 0}}}},
      {"offset only in A", {{{0, 8, 0}, {0, -7, 0}, {0, 0, 0}}}, {{{0, 8, 0}, {0, -7, 0}, zero}}},
      {"no positive offset", {{{0, -8, 1}, {0, 0, 1}, {0, -1, 0}}}, {zero, zero, zero}},
      {"flag adds 100", {{{236000, -236000, 1}, b, c}}, {{{236000, -235900, 1}, b, c}}},
      {"flag travels with its reference",
       {{zero, zero, {0, 91000, 1}}},
       {{{0, 91100, 1}, zero, zero}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nome);
    CompileState t;
    write_file(t, k.read_values);
    progressive_ordina(t);
    EXPECT_EQ(read_file(t), k.expected_values);
  }
}

TEST(ProgressiveOrdina, OffsetThatCannotTakeTheHundredThrows) {
  CompileState t;
  // The offset is 50 below the 32-bit maximum, so adding 100 would overflow. The failure must come
  // before the entries are rewritten.
  const References read_values = {
      {{0, std::numeric_limits<int32_t>::max() - 50, 1}, {0, 0, 0}, {0, 0, 0}}};
  write_file(t, read_values);
  EXPECT_THROW(progressive_ordina(t), CompileFailure);
  EXPECT_EQ(read_file(t), read_values);
}

}  // namespace
}  // namespace compila
