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
  void SetUp() override { crea(1200); }

  void crea(int32_t n) {
    t.numero_celle = n;
    t.percorso.assign(static_cast<size_t>(n) + 1, CellaPercorso{});
    t.percorso_creato = true;
  }
  CellaPercorso& cella(int32_t c) { return t.percorso.at(static_cast<size_t>(c)); }
  void metti(int32_t c, uint8_t tipo, int16_t valore_1 = 0) {
    cella(c).tipo = tipo;
    cella(c).valore_1 = valore_1;
  }
  void rallentamento(int32_t inizio, int32_t fine, int16_t velocita) {
    metti(inizio, tipo_cella::inizio_rallentamento, velocita);
    metti(fine, tipo_cella::fine_rallentamento, velocita);
  }
  bool punto(int32_t c) {
    return cella(c).tipo == tipo_cella::abbattimento && cella(c).valore_1 == 180;
  }
  // The cells holding a point placed by the pass, in order.
  std::vector<int32_t> punti() {
    std::vector<int32_t> out;
    for (int32_t c = 0; c < static_cast<int32_t>(t.percorso.size()); ++c) {
      if (punto(c)) out.push_back(c);
    }
    return out;
  }

  CompileState t;
};

using V = std::vector<int32_t>;

TEST_F(FinishingPass, SignalBeforeWarningBoardGetsPointInFirstFreeCellBeforeIt) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(490, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({489}));
  EXPECT_EQ(t.codice_errore, 0);
}

TEST_F(FinishingPass, TakenCellBeforeSignalPushesPointOneCellFurther) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(490, tipo_cella::segnale);
  metti(489, tipo_cella::approccio_rallentamento, 2);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({488}));
  EXPECT_EQ(cella(489), (CellaPercorso{tipo_cella::approccio_rallentamento, 2}));
}

TEST_F(FinishingPass, MontagnaFillerIsReplacedAndOtherFieldsStay) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(490, tipo_cella::segnale);
  metti(489, tipo_cella::riempitivo_montagna);
  cella(489).montagna = 3;
  cella(489).pendenza = 106;
  cella(489).valore_2 = 7;
  rifinisci_percorso(t);
  CellaPercorso atteso;
  atteso.tipo = tipo_cella::abbattimento;
  atteso.valore_1 = 180;
  atteso.valore_2 = 7;
  atteso.montagna = 3;
  atteso.pendenza = 106;
  EXPECT_EQ(cella(489), atteso);
}

// An existing abbattimento point before the signal is capped at 180 instead.
TEST_F(FinishingPass, ExistingPointBeforeSignalIsCappedAt180) {
  struct Caso {
    int32_t cella_punto;
    int16_t valore;
    int16_t atteso;
  };
  for (const Caso& caso : {Caso{489, 200, 180}, Caso{489, 150, 150}, Caso{488, 200, 180},
                           Caso{488, -5, -5}, Caso{489, 180, 180}}) {
    SCOPED_TRACE(testing::Message() << caso.cella_punto << " " << caso.valore);
    crea(1200);
    metti(500, tipo_cella::avviso_rallentamento);
    metti(490, tipo_cella::segnale);
    metti(489, tipo_cella::fermata, 3);
    metti(488, tipo_cella::fermata, 3);
    metti(caso.cella_punto, tipo_cella::abbattimento, caso.valore);
    rifinisci_percorso(t);
    EXPECT_EQ(cella(caso.cella_punto), (CellaPercorso{tipo_cella::abbattimento, caso.atteso}));
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, FreeCellIsPreferredToCappingAPointInTheCellBefore) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(490, tipo_cella::segnale);
  metti(489, tipo_cella::abbattimento, 200);
  rifinisci_percorso(t);
  EXPECT_EQ(cella(489), (CellaPercorso{tipo_cella::abbattimento, 200}));
  EXPECT_TRUE(punto(488));
}

TEST_F(FinishingPass, SignalWithNoRoomBeforeItRecordsStatus11) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(490, tipo_cella::segnale);
  metti(489, tipo_cella::approccio_rallentamento, 2);
  metti(488, tipo_cella::approccio_rallentamento, 1);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V{});
  EXPECT_EQ(t.codice_errore, 11);
  EXPECT_EQ(t.posizione_errore, 490 * 50);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  EXPECT_EQ(t.diagnostiche[0].codice, 11);
  EXPECT_EQ(t.diagnostiche[0].sorgente, Sorgente::rifinitura);
  EXPECT_EQ(t.diagnostiche[0].riga, 0);
  EXPECT_EQ(t.diagnostiche[0].posizione, 490 * 50);
  EXPECT_EQ(t.diagnostiche[0].cella, 490);
  EXPECT_EQ(cella(489), (CellaPercorso{tipo_cella::approccio_rallentamento, 2}));
}

TEST_F(FinishingPass, EverySignalWithinTwentyCellsBeforeTheBoardIsServed) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(495, tipo_cella::segnale);
  metti(480, tipo_cella::segnale);  // 20 cells before
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({479, 494}));
}

TEST_F(FinishingPass, SignalsTooFarBeforeOrBelowCell3AreNotServed) {
  metti(500, tipo_cella::avviso_rallentamento);
  metti(479, tipo_cella::segnale);  // 21 cells before
  metti(10, tipo_cella::avviso_rallentamento);
  metti(2, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V{});
}

TEST_F(FinishingPass, BoardInCell5LooksOnlyAtCells4And3) {
  metti(5, tipo_cella::avviso_rallentamento);
  metti(3, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({2}));

  crea(1200);
  metti(5, tipo_cella::avviso_rallentamento);
  metti(2, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V{});
}

TEST_F(FinishingPass, SlowdownStartGetsOnePointInEachWindowBeforeIt) {
  struct Caso {
    int32_t inizio;
    V attesi;
  };
  for (const Caso& caso :
       {Caso{1079, {1061, 1068, 1074}}, Caso{21, {3, 10, 16}}, Caso{20, {9, 15}}, Caso{15, {4, 10}},
        Caso{14, {3, 9}}, Caso{13, {8}}, Caso{8, {3}}, Caso{7, {}}}) {
    SCOPED_TRACE(caso.inizio);
    crea(1200);
    // A fast slowdown: no spacing points, only the three windows.
    rallentamento(caso.inizio, caso.inizio + 1, 120);
    rifinisci_percorso(t);
    EXPECT_EQ(punti(), caso.attesi);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, WindowTriesItsThreeCellsInOrder) {
  rallentamento(1079, 1080, 120);
  metti(1074, tipo_cella::segnale);              // first window: 1073 next
  metti(1068, tipo_cella::segnale);              // second window: 1067 taken too,
  metti(1067, tipo_cella::cartello, 79);         // so 1066
  metti(1061, tipo_cella::riempitivo_montagna);  // third window: a filler is free
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({1061, 1066, 1073}));
}

TEST_F(FinishingPass, FullWindowRecordsStatus12AndTheNextWindowsStillGetPoints) {
  rallentamento(1079, 1080, 120);
  for (int32_t c : {1074, 1073, 1072}) metti(c, tipo_cella::fermata, 2);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({1061, 1068}));
  EXPECT_EQ(t.codice_errore, 12);
  EXPECT_EQ(t.posizione_errore, 1079 * 50);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  EXPECT_EQ(t.diagnostiche[0].sorgente, Sorgente::rifinitura);
  EXPECT_EQ(t.diagnostiche[0].cella, 1079);
}

// Spacing points inside a slowdown from cell 100 to cell 120; the points before the start
// (95, 89, 82) come from the windows.
TEST_F(FinishingPass, SlowSlowdownGetsSpacingPointsCountedFromThePointPlaced) {
  struct Caso {
    const char* nome;
    V occupate;
    V attesi_dentro;
  };
  for (const Caso& caso : {Caso{"all free", {}, {108, 116}}, Caso{"108 taken", {108}, {107, 115}},
                           Caso{"108 and 107 taken", {108, 107}, {109, 117}}}) {
    SCOPED_TRACE(caso.nome);
    crea(1200);
    rallentamento(100, 120, 50);
    for (int32_t c : caso.occupate) metti(c, tipo_cella::approccio_rallentamento, 1);
    rifinisci_percorso(t);
    V attesi{82, 89, 95};
    attesi.insert(attesi.end(), caso.attesi_dentro.begin(), caso.attesi_dentro.end());
    EXPECT_EQ(punti(), attesi);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, SpacingPointsOnlyBelow110KmH) {
  rallentamento(100, 120, 110);
  rallentamento(300, 320, 109);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({82, 89, 95, 282, 289, 295, 308, 316}));
}

TEST_F(FinishingPass, NoRoomForASpacingPointRecordsStatus13AndStopsTheSpacing) {
  rallentamento(100, 130, 50);
  for (int32_t c : {107, 108, 109}) metti(c, tipo_cella::approccio_rallentamento, 1);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({82, 89, 95}));
  EXPECT_EQ(t.codice_errore, 13);
  EXPECT_EQ(t.posizione_errore, 108 * 50);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  EXPECT_EQ(t.diagnostiche[0].cella, 108);
}

TEST_F(FinishingPass, FirstSignalWithinTwelveCellsAfterTheEndGetsAPoint) {
  struct Caso {
    const char* nome;
    V segnali;
    V occupate;
    V attesi_dopo;
  };
  for (const Caso& caso :
       {Caso{"signal at 212", {212}, {}, {211}}, Caso{"211 taken", {212}, {211}, {210}},
        Caso{"signal at 213", {213}, {}, {}}, Caso{"first of two", {205, 210}, {}, {204}}}) {
    SCOPED_TRACE(caso.nome);
    crea(1200);
    rallentamento(100, 200, 50);
    for (int32_t c : caso.segnali) metti(c, tipo_cella::segnale);
    for (int32_t c : caso.occupate) metti(c, tipo_cella::fermata, 1);
    rifinisci_percorso(t);
    V dopo;
    for (int32_t c : punti()) {
      if (c > 200) dopo.push_back(c);
    }
    EXPECT_EQ(dopo, caso.attesi_dopo);
    EXPECT_EQ(t.codice_errore, 0);
  }
}

TEST_F(FinishingPass, SignalRightAfterTheEndUsesTheCellBeforeTheEnd) {
  // The end cell itself is taken, so the signal at 201 gets its point in 199.
  rallentamento(100, 200, 50);
  metti(201, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_TRUE(punto(199));
}

TEST_F(FinishingPass, NoRoomBeforeTheSignalAfterTheEndRecordsStatus13AtTheEndCell) {
  rallentamento(100, 200, 50);
  metti(212, tipo_cella::segnale);
  metti(211, tipo_cella::fermata, 1);
  metti(210, tipo_cella::fermata, 1);
  rifinisci_percorso(t);
  EXPECT_EQ(t.codice_errore, 13);
  EXPECT_EQ(t.posizione_errore, 200 * 50);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  EXPECT_EQ(t.diagnostiche[0].cella, 200);
}

// A fast slowdown does not walk to its end, so it looks for no signal after it either.
TEST_F(FinishingPass, NoPointBeforeTheNextSignalAfterAFastSlowdown) {
  rallentamento(100, 110, 120);
  metti(112, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_FALSE(punto(111));
  EXPECT_FALSE(punto(110));
}

TEST_F(FinishingPass, SlowdownStartWithNoEndCellStopsAtTheLastCell) {
  crea(150);
  metti(130, tipo_cella::inizio_rallentamento, 50);
  metti(150, tipo_cella::segnale);  // the last cell: looked at after the walk stops there
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({112, 119, 125, 138, 146, 149}));
}

TEST_F(FinishingPass, SpacingPointDueOnTheLastCellStaysInsideTheTable) {
  crea(150);
  metti(142, tipo_cella::inizio_rallentamento, 50);
  metti(150, tipo_cella::fermata, 1);
  metti(149, tipo_cella::fermata, 1);
  rifinisci_percorso(t);
  EXPECT_EQ(t.codice_errore, 13);
  EXPECT_EQ(t.posizione_errore, 150 * 50);
  EXPECT_EQ(t.percorso.size(), 151u);
}

TEST_F(FinishingPass, TheLastTwoCellsAreNeverExamined) {
  crea(150);
  metti(149, tipo_cella::avviso_rallentamento);
  metti(145, tipo_cella::segnale);
  metti(150, tipo_cella::inizio_rallentamento, 50);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V{});

  crea(150);
  metti(148, tipo_cella::avviso_rallentamento);
  metti(145, tipo_cella::segnale);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({144}));
}

TEST_F(FinishingPass, NothingHappensWithoutRouteCells) {
  CompileState vuota;
  vuota.numero_celle = 6340;
  rifinisci_percorso(vuota);
  EXPECT_TRUE(vuota.percorso.empty());
  EXPECT_EQ(vuota.codice_errore, 0);
}

TEST_F(FinishingPass, CellCountBeyondTheTableIsBoundedByTheTable) {
  t.numero_celle = 5000;  // larger than the 1201 cells held
  metti(1190, tipo_cella::inizio_rallentamento, 50);
  rifinisci_percorso(t);
  EXPECT_EQ(punti(), V({1172, 1179, 1185, 1198}));
  EXPECT_EQ(t.percorso.size(), 1201u);
}

}  // namespace
}  // namespace compila
