/*
 * Checks where `finish_route` places abbattimento points of value 180, and what it reports when
 * there is no room. Each test builds a small route by writing cell kinds directly, without the
 * entry stores, runs the pass once per route and compares the list of point cells or the recorded
 * status. The cases follow the parts of the walk: signals before a warning board, the three
 * windows before a slowdown start, the spacing inside a slow slowdown and the first signal after
 * its end. The last ones cover the edges of the cell table.
 */
#include "compiler/finishing_pass.h"
#include "compiler/compile_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testing/route_records.h"

namespace compila {
namespace {

// A route of 1201 cells, all free, as the compiler leaves it before any object is stored.
class FinishingPass : public ::testing::Test {
 protected:
  void SetUp() override { create(1200); }

  // Replaces the cells but not `codice_errore` or the diagnostics. In tests that loop over several
  // routes, a status recorded in one case therefore still shows in the checks of the next.
  void create(int32_t n) {
    t.numero_celle = n;
    t.percorso.assign(static_cast<size_t>(n) + 1, CellaPercorso{});
    t.route_created = true;
  }
  CellaPercorso& cell(int32_t c) { return t.percorso.at(static_cast<size_t>(c)); }
  void put(int32_t c, uint8_t tipo, int16_t valore_1 = 0) {
    cell(c).tipo = tipo;
    cell(c).valore_1 = valore_1;
  }
  void rallentamento(int32_t inizio, int32_t fine, int16_t velocita) {
    put(inizio, cell_kind::slowdown_start, velocita);
    put(fine, cell_kind::slowdown_end, velocita);
  }
  // The value is compared too, so an existing point with another value, such as 200, does not
  // count as placed by the pass.
  bool point(int32_t c) {
    return cell(c).tipo == cell_kind::abbattimento && cell(c).valore_1 == 180;
  }
  // The cells holding a point placed by the pass, in order.
  std::vector<int32_t> points() {
    std::vector<int32_t> out;
    for (int32_t c = 0; c < static_cast<int32_t>(t.percorso.size()); ++c) {
      if (point(c)) out.push_back(c);
    }
    return out;
  }

  CompileState t;
};

using V = std::vector<int32_t>;

TEST_F(FinishingPass, SignalBeforeWarningBoardGetsPointInFirstFreeCellBeforeIt) {
  put(500, cell_kind::slowdown_warning);
  put(490, cell_kind::segnale);
  finish_route(t);
  EXPECT_EQ(points(), V({489}));
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(FinishingPass, TakenCellBeforeSignalPushesPointOneCellFurther) {
  put(500, cell_kind::slowdown_warning);
  put(490, cell_kind::segnale);
  put(489, cell_kind::slowdown_approach, 2);
  finish_route(t);
  EXPECT_EQ(points(), V({488}));
  EXPECT_EQ(cell(489), (CellaPercorso{cell_kind::slowdown_approach, 2}));
}

TEST_F(FinishingPass, MontagnaFillerIsReplacedAndOtherFieldsStay) {
  put(500, cell_kind::slowdown_warning);
  put(490, cell_kind::segnale);
  put(489, cell_kind::montagna_filler);
  cell(489).montagna = 3;
  cell(489).pendenza = 106;
  cell(489).valore_2 = 7;
  finish_route(t);
  CellaPercorso expected;
  expected.tipo = cell_kind::abbattimento;
  expected.valore_1 = 180;
  expected.valore_2 = 7;
  expected.montagna = 3;
  expected.pendenza = 106;
  EXPECT_EQ(cell(489), expected);
}

// An existing abbattimento point before the signal is capped at 180 instead.
TEST_F(FinishingPass, ExistingPointBeforeSignalIsCappedAt180) {
  struct Case {
    int32_t point_cell;
    int16_t value;
    int16_t expected;
  };
  for (const Case& test_case : {Case{489, 200, 180}, Case{489, 150, 150}, Case{488, 200, 180},
                                Case{488, -5, -5}, Case{489, 180, 180}}) {
    SCOPED_TRACE(testing::Message() << test_case.point_cell << " " << test_case.value);
    create(1200);
    put(500, cell_kind::slowdown_warning);
    put(490, cell_kind::segnale);
    // Stops fill both cells before the signal, and the tested point then replaces one of them.
    // With no free cell left the pass has to lower the existing point, and it takes the smaller
    // value: 200 becomes 180, while 150 and -5 stay.
    put(489, cell_kind::stop, 3);
    put(488, cell_kind::stop, 3);
    put(test_case.point_cell, cell_kind::abbattimento, test_case.value);
    finish_route(t);
    EXPECT_EQ(cell(test_case.point_cell),
              (CellaPercorso{cell_kind::abbattimento, test_case.expected}));
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, FreeCellIsPreferredToCappingAPointInTheCellBefore) {
  put(500, cell_kind::slowdown_warning);
  put(490, cell_kind::segnale);
  // Both cells before the signal are tried for a new point before an existing one is capped. Cell
  // 488 is free, so the point in 489 keeps its 200.
  put(489, cell_kind::abbattimento, 200);
  finish_route(t);
  EXPECT_EQ(cell(489), (CellaPercorso{cell_kind::abbattimento, 200}));
  EXPECT_TRUE(point(488));
}

TEST_F(FinishingPass, SignalWithNoRoomBeforeItRecordsStatus11) {
  put(500, cell_kind::slowdown_warning);
  put(490, cell_kind::segnale);
  put(489, cell_kind::slowdown_approach, 2);
  put(488, cell_kind::slowdown_approach, 1);
  finish_route(t);
  EXPECT_EQ(points(), V{});
  EXPECT_EQ(t.codice_errore, 11);
  // The position reported is the signal's cell times 50, here 24500, and not that of the warning
  // board that triggered the search.
  EXPECT_EQ(t.posizione_errore, 490 * 50);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  EXPECT_EQ(t.diagnostics[0].code, 11);
  EXPECT_EQ(t.diagnostics[0].source, StatusSource::finishing);
  EXPECT_EQ(t.diagnostics[0].riga, 0);
  EXPECT_EQ(t.diagnostics[0].posizione, 490 * 50);
  EXPECT_EQ(t.diagnostics[0].cell, 490);
  EXPECT_EQ(cell(489), (CellaPercorso{cell_kind::slowdown_approach, 2}));
}

TEST_F(FinishingPass, EverySignalWithinTwentyCellsBeforeTheBoardIsServed) {
  put(500, cell_kind::slowdown_warning);
  put(495, cell_kind::segnale);
  put(480, cell_kind::segnale);  // 20 cells before
  finish_route(t);
  EXPECT_EQ(points(), V({479, 494}));
}

TEST_F(FinishingPass, SignalsTooFarBeforeOrBelowCell3AreNotServed) {
  put(500, cell_kind::slowdown_warning);
  put(479, cell_kind::segnale);  // 21 cells before
  // The search stops at cell 3 as well as after 20 cells, so a signal in cell 2 is passed over
  // although the board in cell 10 is close. From cell 3 up, both cells tried before a signal lie
  // at 1 or higher.
  put(10, cell_kind::slowdown_warning);
  put(2, cell_kind::segnale);
  finish_route(t);
  EXPECT_EQ(points(), V{});
}

TEST_F(FinishingPass, BoardInCell5LooksOnlyAtCells4And3) {
  put(5, cell_kind::slowdown_warning);
  put(3, cell_kind::segnale);
  finish_route(t);
  EXPECT_EQ(points(), V({2}));

  create(1200);
  put(5, cell_kind::slowdown_warning);
  put(2, cell_kind::segnale);
  finish_route(t);
  EXPECT_EQ(points(), V{});
}

TEST_F(FinishingPass, SlowdownStartGetsOnePointInEachWindowBeforeIt) {
  struct Case {
    int32_t inizio;
    V expected_values;
  };
  for (const Case& test_case :
       {Case{1079, {1061, 1068, 1074}}, Case{21, {3, 10, 16}}, Case{20, {9, 15}}, Case{15, {4, 10}},
        Case{14, {3, 9}}, Case{13, {8}}, Case{8, {3}}, Case{7, {}}}) {
    SCOPED_TRACE(test_case.inizio);
    create(1200);
    // A fast slowdown: no spacing points, only the three windows.
    rallentamento(test_case.inizio, test_case.inizio + 1, 120);
    finish_route(t);
    EXPECT_EQ(points(), test_case.expected_values);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, WindowTriesItsThreeCellsInOrder) {
  rallentamento(1079, 1080, 120);
  put(1074, cell_kind::segnale);          // first window: 1073 next
  put(1068, cell_kind::segnale);          // second window: 1067 taken too,
  put(1067, cell_kind::cartello, 79);     // so 1066
  put(1061, cell_kind::montagna_filler);  // third window: a filler is free
  finish_route(t);
  EXPECT_EQ(points(), V({1061, 1066, 1073}));
}

TEST_F(FinishingPass, FullWindowRecordsStatus12AndTheNextWindowsStillGetPoints) {
  rallentamento(1079, 1080, 120);
  // These are the three cells of the nearest window. Its failure is reported at the start cell,
  // and the walk through the other two windows goes on.
  for (int32_t c : {1074, 1073, 1072}) put(c, cell_kind::stop, 2);
  finish_route(t);
  EXPECT_EQ(points(), V({1061, 1068}));
  EXPECT_EQ(t.codice_errore, 12);
  EXPECT_EQ(t.posizione_errore, 1079 * 50);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  EXPECT_EQ(t.diagnostics[0].source, StatusSource::finishing);
  EXPECT_EQ(t.diagnostics[0].cell, 1079);
}

// Spacing points inside a slowdown from cell 100 to cell 120; the points before the start
// (95, 89, 82) come from the windows.
TEST_F(FinishingPass, SlowSlowdownGetsSpacingPointsCountedFromThePointPlaced) {
  struct Case {
    const char* nome;
    V taken;
    V expected_inside;
  };
  for (const Case& test_case :
       {Case{"all free", {}, {108, 116}}, Case{"108 taken", {108}, {107, 115}},
        Case{"108 and 107 taken", {108, 107}, {109, 117}}}) {
    SCOPED_TRACE(test_case.nome);
    create(1200);
    rallentamento(100, 120, 50);
    for (int32_t c : test_case.taken) put(c, cell_kind::slowdown_approach, 1);
    finish_route(t);
    V expected_values{82, 89, 95};
    expected_values.insert(expected_values.end(), test_case.expected_inside.begin(),
                           test_case.expected_inside.end());
    EXPECT_EQ(points(), expected_values);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, SpacingPointsOnlyBelow110KmH) {
  // The limit is strict: 110 gets its three window points but no spacing, while 109 also gets
  // points at 308 and 316.
  rallentamento(100, 120, 110);
  rallentamento(300, 320, 109);
  finish_route(t);
  EXPECT_EQ(points(), V({82, 89, 95, 282, 289, 295, 308, 316}));
}

TEST_F(FinishingPass, NoRoomForASpacingPointRecordsStatus13AndStopsTheSpacing) {
  rallentamento(100, 130, 50);
  // All three cells tried around 108 are taken. The count is not restarted in that case and runs
  // past 8, so 116 and 124 get no point although they are free and inside the slowdown.
  for (int32_t c : {107, 108, 109}) put(c, cell_kind::slowdown_approach, 1);
  finish_route(t);
  EXPECT_EQ(points(), V({82, 89, 95}));
  EXPECT_EQ(t.codice_errore, 13);
  EXPECT_EQ(t.posizione_errore, 108 * 50);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  EXPECT_EQ(t.diagnostics[0].cell, 108);
}

TEST_F(FinishingPass, FirstSignalWithinTwelveCellsAfterTheEndGetsAPoint) {
  struct Case {
    const char* nome;
    V segnali;
    V taken;
    V expected_after;
  };
  for (const Case& test_case :
       {Case{"signal at 212", {212}, {}, {211}}, Case{"211 taken", {212}, {211}, {210}},
        Case{"signal at 213", {213}, {}, {}}, Case{"first of two", {205, 210}, {}, {204}}}) {
    SCOPED_TRACE(test_case.nome);
    create(1200);
    rallentamento(100, 200, 50);
    for (int32_t c : test_case.segnali) put(c, cell_kind::segnale);
    for (int32_t c : test_case.taken) put(c, cell_kind::stop, 1);
    finish_route(t);
    V after;
    for (int32_t c : points()) {
      // Window and spacing points up to the end cell are left out, as this test is about the
      // signal after it.
      if (c > 200) after.push_back(c);
    }
    EXPECT_EQ(after, test_case.expected_after);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, SignalRightAfterTheEndUsesTheCellBeforeTheEnd) {
  // The end cell itself is taken, so the signal at 201 gets its point in 199.
  rallentamento(100, 200, 50);
  put(201, cell_kind::segnale);
  finish_route(t);
  // The spacing points fall on 108, 116 and so on up to 196, so a point in 199 can only come from
  // the signal.
  EXPECT_TRUE(point(199));
}

TEST_F(FinishingPass, NoRoomBeforeTheSignalAfterTheEndRecordsStatus13AtTheEndCell) {
  rallentamento(100, 200, 50);
  put(212, cell_kind::segnale);
  put(211, cell_kind::stop, 1);
  put(210, cell_kind::stop, 1);
  finish_route(t);
  EXPECT_EQ(t.codice_errore, 13);
  // This failure is reported at the end cell of the slowdown, not at the signal in 212, unlike
  // status 11.
  EXPECT_EQ(t.posizione_errore, 200 * 50);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  EXPECT_EQ(t.diagnostics[0].cell, 200);
}

// A fast slowdown does not walk to its end, so it looks for no signal after it either.
TEST_F(FinishingPass, NoPointBeforeTheNextSignalAfterAFastSlowdown) {
  rallentamento(100, 110, 120);
  put(112, cell_kind::segnale);
  finish_route(t);
  EXPECT_FALSE(point(111));
  EXPECT_FALSE(point(110));
}

TEST_F(FinishingPass, SlowdownStartWithNoEndCellStopsAtTheLastCell) {
  create(150);
  put(130, cell_kind::slowdown_start, 50);
  put(150, cell_kind::segnale);  // the last cell: looked at after the walk stops there
  finish_route(t);
  // 112, 119 and 125 come from the windows, 138 and 146 from the spacing. The walk ends at cell
  // 150, where the search for a signal begins, so the signal there gets its point in 149.
  EXPECT_EQ(points(), V({112, 119, 125, 138, 146, 149}));
}

TEST_F(FinishingPass, SpacingPointDueOnTheLastCellStaysInsideTheTable) {
  create(150);
  // The first spacing point is due at 142 + 8 = 150, the last cell. With 150 and 149 taken, the
  // remaining candidate is 151, which lies outside the table and must count as not free.
  put(142, cell_kind::slowdown_start, 50);
  put(150, cell_kind::stop, 1);
  put(149, cell_kind::stop, 1);
  finish_route(t);
  EXPECT_EQ(t.codice_errore, 13);
  EXPECT_EQ(t.posizione_errore, 150 * 50);
  EXPECT_EQ(t.percorso.size(), 151u);
}

TEST_F(FinishingPass, TheLastTwoCellsAreNeverExamined) {
  create(150);
  // The main loop runs up to n - 2, here 148, so the board in 149 and the start in 150 are not
  // acted on. With the board moved to 148, the same signal gets its point.
  put(149, cell_kind::slowdown_warning);
  put(145, cell_kind::segnale);
  put(150, cell_kind::slowdown_start, 50);
  finish_route(t);
  EXPECT_EQ(points(), V{});

  create(150);
  put(148, cell_kind::slowdown_warning);
  put(145, cell_kind::segnale);
  finish_route(t);
  EXPECT_EQ(points(), V({144}));
}

TEST_F(FinishingPass, NothingHappensWithoutRouteCells) {
  CompileState empty_one;
  // The count claims cells that do not exist. The pass returns because no route was created, and
  // its last cell would be -1 anyway, taken from the size of the empty table.
  empty_one.numero_celle = 6340;
  finish_route(empty_one);
  EXPECT_TRUE(empty_one.percorso.empty());
  EXPECT_EQ(empty_one.codice_errore, 0);
}

TEST_F(FinishingPass, CellCountBeyondTheTableIsBoundedByTheTable) {
  t.numero_celle = 5000;  // larger than the 1201 cells held
  put(1190, cell_kind::slowdown_start, 50);
  finish_route(t);
  // The last cell is taken as 1200, from the table size. 1198 is the one spacing point that fits,
  // as the next would be due at 1206.
  EXPECT_EQ(points(), V({1172, 1179, 1185, 1198}));
  EXPECT_EQ(t.percorso.size(), 1201u);
}

}  // namespace
}  // namespace compila
