// The whole built-in scenario, as the run compiles it: the line and train texts that the
// writers print go through the compiler, the finishing pass and the stamps.
#include <gtest/gtest.h>

#include <string>

#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "output/memorizza_percorso.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {
namespace {

class BuiltinScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    t.nome_linea = "Torvellanza_Marsega";
    t.nome_treno = "KT 730";
    MemorySourceTexts sources(testo_in_byte(testo_linea()), testo_in_byte(testo_treno()));
    compila_scenario(t, 1, sources);
    both_deleted = !sources.presente(Testo::linea) && !sources.presente(Testo::treno);
  }
  const CellaPercorso& cell(int32_t c) const { return t.percorso.at(static_cast<size_t>(c)); }

  RouteTables t;
  bool both_deleted = false;
};

TEST_F(BuiltinScenario, CompilesWithoutAnyStatus) {
  EXPECT_EQ(t.codice_errore, 0);
  for (const Diagnostica& d : t.diagnostiche) {
    ADD_FAILURE() << "status " << d.codice << " at line " << d.riga << " position "
                  << d.posizione.value_or(-1) << " cell " << d.cella.value_or(-1);
  }
  EXPECT_TRUE(both_deleted);
  EXPECT_EQ(t.numero_celle, 6340);
  EXPECT_EQ(t.lunghezza_estesa, 317000);
  EXPECT_EQ(t.tabella[voce::treno].fine, 310000);
  // 65 stations from entry 1 up, 6 captions from entry 80 down.
  EXPECT_EQ(t.tabella[65].nome, "MARSEGA CENTRALE");
  EXPECT_EQ(t.tabella[66].nome, "");
  EXPECT_EQ(t.tabella[75].nome, "(PONTE     )(FIUME VELO)");
  EXPECT_EQ(t.tabella[80].nome, "(PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(t.tabella[74].nome, "");
  EXPECT_EQ(t.numero_montagne, 79);
}

TEST_F(BuiltinScenario, FirstStationGetsItsAreaTimeAndStop) {
  const VoceTabella& first = t.tabella[1];
  EXPECT_EQ(first.nome, "TORVELLANZA");
  EXPECT_EQ(first.inizio, -100);
  EXPECT_EQ(first.fine, 700);
  EXPECT_EQ(first.orario, 49260);
  EXPECT_EQ(cell(13).tipo, tipo_cella::fermata);
  EXPECT_EQ(cell(13).valore_1, 1);
  EXPECT_EQ(cell(12).preavviso, 81);
  EXPECT_EQ(cell(11).preavviso, 82);
  EXPECT_EQ(cell(10).preavviso, 83);
  EXPECT_EQ(cell(9).preavviso, 84);
}

TEST_F(BuiltinScenario, FirstSlowdownGetsItsCellsAndPoints) {
  EXPECT_EQ(cell(1079).tipo, tipo_cella::inizio_rallentamento);
  EXPECT_EQ(cell(1085).tipo, tipo_cella::fine_rallentamento);
  EXPECT_EQ(cell(1055).tipo, tipo_cella::avviso_rallentamento);
  for (int16_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cell(1054 - i).tipo, tipo_cella::approccio_rallentamento);
    EXPECT_EQ(cell(1054 - i).valore_1, i + 1);
    EXPECT_EQ(cell(1054 - i).valore_2, i + 1);
  }
  for (int32_t c : {1079, 1085, 1055}) {
    EXPECT_EQ(cell(c).valore_1, 50) << c;
    EXPECT_EQ(cell(c).valore_2, 50) << c;
  }
  for (int32_t c : {1074, 1068, 1061}) {
    EXPECT_EQ(cell(c).tipo, tipo_cella::abbattimento) << c;
    EXPECT_EQ(cell(c).valore_1, 180) << c;
  }
}

TEST_F(BuiltinScenario, GradientsSpeedsAndSignalsReachTheirCells) {
  EXPECT_EQ(cell(607).pendenza, 100);
  EXPECT_EQ(cell(608).pendenza, 106);
  EXPECT_EQ(cell(679).pendenza, 106);
  EXPECT_EQ(cell(680).pendenza, 110);
  EXPECT_EQ(cell(0).velocita, 32);
  EXPECT_EQ(cell(924).velocita, 12);  // 60 km/h from 46200 m
  EXPECT_EQ(cell(47).tipo, tipo_cella::segnale);
  EXPECT_EQ(cell(1487).tipo, tipo_cella::segnale);  // 74300 m, opening delayed
  EXPECT_EQ(cell(1487).tempo, 210);
  EXPECT_EQ(cell(1371).tipo, tipo_cella::cartello);
  EXPECT_EQ(cell(1371).valore_1, 80);
}

}  // namespace
}  // namespace compila
