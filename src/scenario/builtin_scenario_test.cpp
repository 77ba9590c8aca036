// The whole built-in scenario, as the run compiles it: the line and train texts that the
// writers print go through the compiler, the finishing pass and the stamps.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "compiler/compile_state.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/compile_and_write.h"
#include "testing/route_records.h"

namespace compila {
namespace {

class BuiltinScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    t.nome_linea = "Torvellanza_Marsega";
    t.nome_treno = "KT 730";
    MemorySourceTexts sources(text_in_bytes(linea_text()), text_in_bytes(treno_text()));
    compila_scenario(t, 1, sources);
    both_deleted = !sources.present(TextRole::linea) && !sources.present(TextRole::treno);
  }

  CompileState t;
  bool both_deleted = false;
};

TEST_F(BuiltinScenario, CompilesWithoutAnyStatus) {
  EXPECT_EQ(t.codice_errore, 0);
  for (const RecordedStatus& d : t.diagnostics) {
    ADD_FAILURE() << "status " << d.code << " at line " << d.riga << " position "
                  << d.posizione.value_or(-1) << " cell " << d.cell.value_or(-1);
  }
  EXPECT_TRUE(both_deleted);
  EXPECT_EQ(t.numero_celle, 6340);
  EXPECT_EQ(t.lunghezza_estesa, 317000);
  EXPECT_EQ(t.tabella[entry_role::treno].fine, 310000);
  // 65 stations from entry 1 up, 6 captions from entry 80 down.
  EXPECT_EQ(t.tabella[65].nome, "MARSEGA CENTRALE");
  EXPECT_EQ(t.tabella[66].nome, "");
  EXPECT_EQ(t.tabella[75].nome, "(PONTE     )(FIUME VELO)");
  EXPECT_EQ(t.tabella[80].nome, "(PONTE          )(FIUME ZEMBRIOLA)");
  EXPECT_EQ(t.tabella[74].nome, "");
  EXPECT_EQ(t.numero_montagne, 79);
}

// Cells as {cell, {tipo, valore_1 to valore_4, tempo, preavviso, montagna, velocita,
// pendenza, aderenza}}, every field as the built-in compile leaves it.
struct CellCase {
  int32_t cell;
  CellaPercorso expected;
};

void expect_cells(const CompileState& t, std::initializer_list<CellCase> cases) {
  for (const CellCase& c : cases)
    EXPECT_EQ(t.percorso.at(static_cast<size_t>(c.cell)), c.expected) << "cell " << c.cell;
}

TEST_F(BuiltinScenario, FirstStationGetsItsAreaTimeAndStop) {
  EXPECT_EQ(t.tabella[1],
            (VoceTabella{2, -100, 700, 300, 0, "TORVELLANZA", 1, 1, 4, 1, 1, 0, 1, 0, 0, 49260}));
  // The stop in cell 13, the announcements counting down in the four cells before it.
  expect_cells(t, {{13, {cell_kind::stop, 1, 0, 0, 0, 0, 0, 0, 32, 100, 100}},
                   {12, {0, 0, 0, 0, 0, 0, 81, 0, 32, 100, 100}},
                   {11, {0, 0, 0, 0, 0, 0, 82, 0, 32, 100, 100}},
                   {10, {0, 0, 0, 0, 0, 0, 83, 0, 32, 100, 100}},
                   {9, {0, 0, 0, 0, 0, 0, 84, 0, 32, 100, 100}}});
}

TEST_F(BuiltinScenario, FirstSlowdownGetsItsCellsAndPoints) {
  using namespace cell_kind;
  expect_cells(t, {{1079, {slowdown_start, 50, 50, 0, 0, 0, 0, 1, 20, 90, 100}},
                   {1085, {slowdown_end, 50, 50, 0, 0, 0, 44, 0, 20, 90, 100}},
                   {1055, {slowdown_warning, 50, 50, 0, 0, 0, 0, 0, 20, 100, 100}},
                   {1054, {slowdown_approach, 1, 1, 0, 0, 0, 82, 0, 20, 100, 100}},
                   {1053, {slowdown_approach, 2, 2, 0, 0, 0, 0, 0, 20, 100, 100}},
                   {1052, {slowdown_approach, 3, 3, 0, 0, 0, 83, 0, 20, 100, 100}},
                   {1051, {slowdown_approach, 4, 4, 0, 0, 0, 0, 0, 20, 100, 100}},
                   // The points the finishing pass puts before the signals ahead of the board.
                   {1074, {abbattimento, 180, 0, 0, 0, 0, 0, 1, 20, 90, 100}},
                   {1068, {abbattimento, 180, 0, 0, 0, 0, 0, 0, 20, 90, 100}},
                   {1061, {abbattimento, 180, 0, 0, 0, 0, 0, 0, 20, 100, 100}}});
}

TEST_F(BuiltinScenario, GradientsSpeedsAndSignalsReachTheirCells) {
  using namespace cell_kind;
  expect_cells(t, {{607, {0, 0, 0, 0, 0, 0, 0, 0, 23, 100, 100}},
                   {608, {0, 0, 0, 0, 0, 0, 0, 0, 23, 106, 100}},
                   {679, {0, 0, 0, 0, 0, 0, 0, 0, 28, 106, 100}},
                   {680, {segnale, 41, 0, 0, 8, 0, 0, 0, 28, 110, 100}},
                   {0, {0, 0, 0, 0, 0, 0, 0, 0, 32, 100, 100}},
                   {924, {0, 0, 0, 0, 0, 0, 0, 0, 12, 110, 100}},  // 60 km/h from 46200 m
                   {47, {segnale, 41, 0, 0, 8, 0, 0, 0, 32, 100, 100}},
                   // 74300 m, opening delayed
                   {1487, {segnale, 22, 31, 11, 18, 210, 0, 0, 20, 100, 100}},
                   {1371, {cartello, 80, 0, 0, 0, 0, 0, 1, 27, 100, 100}}});
}

}  // namespace
}  // namespace compila
