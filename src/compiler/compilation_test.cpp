/*
 * Runs the whole compilation on short in-memory texts and checks the status, the finished and
 * stamped tables, and the files that reach an in-memory file system. Tests that loop over several
 * cases build a new state and file system for each, so no case inherits anything from the one
 * before. Two tests do the opposite and start from a state already in use, to show that a
 * compilation clears what an earlier one left.
 */
#include "testing/compile_and_write.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errore.h"
#include "compiler/compile_state.h"
#include "compiler/memory_source_texts.h"
#include "testing/memory_file_system.h"

namespace compila {
namespace {

// A line of 1000 m: 8000 m of cells with the margin, cells 0 to 160.
std::string linea(const std::string& route_lines = "") {
  // `route_lines` go in after the route length, which is what creates the cells, so the records
  // passed here have cells to land in.
  return "[generale]\r\n"
         "lunghezza percorso,   1000\r\n"
         "[curve]\r\n" +
         route_lines + "[fine]\r\n";
}
const std::string kTreno = "[generale]\r\n[fine]\r\n";

class CompileStep : public ::testing::Test {
 protected:
  void SetUp() override {
    t.nome_linea = "Torvellanza_Marsega";
    t.nome_treno = "KT 730";
  }
  // The order matters: the result is compared with `fs.replaced`, which lists the files in the
  // order they were replaced.
  std::vector<std::string> all_of() const {
    return {checked_names.linea_dat(), checked_names.sim(), checked_names.dat()};
  }

  CompileState t;
  MemoryFileSystem fs;
  // The same line and train names as `SetUp` gives the state. The stamped codes and the size of
  // the ".sim" file expected below depend on them, so a change of name changes those numbers too.
  const FileNames checked_names{"F", "Torvellanza_Marsega", "KT 730"};
};

TEST_F(CompileStep, CompilesFinishesStampsAndWritesTheThreeFiles) {
  MemorySourceTexts sources(linea(), kTreno);
  // Left over from an earlier compilation: cleared before reading.
  t.tabella[7].nome = "stale";
  // This field is stamped later on, so the old 99 has to be gone before then; the test expects the
  // stamped value in its place.
  t.tabella[entry_role::linea].numero_a = 99;
  t.codice_errore = 4;
  test::compile_and_write(t, 1, sources, fs, checked_names);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(t.crea_tracciato, 1);
  ASSERT_EQ(t.numero_celle, 160);
  EXPECT_EQ(t.tabella[7].nome, "");
  // The markers, and the codes of "kt 730torvellanza_ma".
  EXPECT_EQ(t.tabella[entry_role::linea].numero_a, 20713);
  EXPECT_EQ(t.tabella[entry_role::linea].orario, 21245);
  EXPECT_EQ(t.percorso[1].valore_1, 11587);
  EXPECT_EQ(t.percorso[1].valore_2, 1912);
  EXPECT_EQ(fs.replaced, all_of());
  // Cells 0 to 160 inclusive make 161 records of 15 bytes.
  EXPECT_EQ(fs.files.at(checked_names.dat()).size(), 161u * 15u);
  // The 19 and the 6 are the lengths of the line name and the train name.
  EXPECT_EQ(fs.files.at(checked_names.sim()).size(), 2958u + 19u + 6u);
  EXPECT_EQ(fs.files.at(checked_names.linea_dat()).size(), 2u * (4 + 4 + 10 * (8000 - 3) + 2 + 2));
}

TEST_F(CompileStep, TheStatusesOfAnEarlierCompilationAreForgotten) {
  MemorySourceTexts fault(std::string("lunghezza percorso, 1000\r\n"), kTreno);
  compila_scenario(t, 1, fault);
  ASSERT_EQ(t.codice_errore, 102);
  ASSERT_EQ(t.diagnostics.size(), 1u);
  // The same `t` is used again on purpose: `compila_scenario` must reset both `codice_errore` and
  // `diagnostics` before it reads, or the 102 above would still be there.
  MemorySourceTexts good(linea(), kTreno);
  compila_scenario(t, 1, good);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_TRUE(t.diagnostics.empty());
}

TEST_F(CompileStep, NoGeometryWhenJIsZero) {
  MemorySourceTexts sources(linea(), kTreno);
  test::compile_and_write(t, 0, sources, fs, checked_names);
  EXPECT_EQ(t.crea_tracciato, 0);
  EXPECT_EQ(fs.replaced, (std::vector<std::string>{checked_names.sim(), checked_names.dat()}));
}

TEST_F(CompileStep, FinishingPassRunsBeforeTheCellsAreWritten) {
  // A 50 km/h slowdown from 3000 m (cell 61) to 4000 m (cell 81).
  MemorySourceTexts sources(linea(),
                            "[generale]\r\nrallentamento,  3000,  50,  1000,  0,  0,  0\r\n"
                            "[fine]\r\n");
  test::compile_and_write(t, 1, sources, fs, checked_names);
  ASSERT_EQ(t.codice_errore, 0);
  ASSERT_EQ(t.percorso[61].tipo, cell_kind::slowdown_start);
  std::vector<int> points;
  // `numero_celle` is the index of the last cell, so the loop includes it.
  for (int c = 0; c <= t.numero_celle; ++c) {
    if (t.percorso[static_cast<size_t>(c)].tipo == cell_kind::abbattimento) points.push_back(c);
  }
  // Three points lie before the slowdown's start at cell 61, and two more between there and cell
  // 81.
  EXPECT_EQ(points, (std::vector<int>{43, 50, 56, 69, 77}));
  const std::string& dat = fs.files.at(checked_names.dat());
  // Cell 69's record starts at byte 69 * 15 = 1035, with `tipo` as its first byte. No record of
  // the texts asks for a point there, so finding it in the file shows that the cells were finished
  // before they were written.
  EXPECT_EQ(dat[69 * 15], static_cast<char>(cell_kind::abbattimento));
  EXPECT_EQ(dat[69 * 15 + 1], static_cast<char>(180));
}

TEST_F(CompileStep, NoRouteCellsMeansNoFilesAndAVisibleStatus) {
  struct Case {
    const char* nome;
    std::optional<std::string> text;
    int32_t state;
  };
  // The first two cases get their status while the texts are read. The third reads without a fault
  // but never learns a route length, so `compila_scenario` itself records `unreadable`, 25, on
  // finding no route and no status.
  for (const Case& test_case :
       {Case{"no line text", std::nullopt, 101},
        Case{"no [generale]", std::string("lunghezza percorso, 1000\r\n"), 102},
        Case{"no route length",
             std::string("[generale]\r\n[curve]\r\n"
                         "[fine]\r\n"),
             25}}) {
    SCOPED_TRACE(test_case.nome);
    CompileState u;
    MemoryFileSystem empty;
    MemorySourceTexts sources(test_case.text, kTreno);
    test::compile_and_write(u, 1, sources, empty, checked_names);
    EXPECT_EQ(u.codice_errore, test_case.state);
    EXPECT_FALSE(u.route_created);
    EXPECT_TRUE(empty.replaced.empty());
    // The first test finds 20713 in this field after stamping; zero here shows that the
    // compilation returned before that step.
    EXPECT_EQ(u.tabella[entry_role::linea].numero_a, 0);
  }
}

TEST_F(CompileStep, TakenReservedFieldStopsTheRunBeforeAnyFileIsWritten) {
  struct Case {
    const char* riga;
    std::string number;
  };
  // Speed-limit boards at 0 m, in cell 1: vas 1 gives a first value, vbs 1 a second one.
  for (const Case& test_case :
       {Case{"indicatori_vmax,   0,  1,  0,  0,  0,  0,  0,  0,  0\r\n", "1250"},
        Case{"indicatori_vmax,   0,  0,  1,  0,  0,  0,  0,  0,  0\r\n", "1251"}}) {
    SCOPED_TRACE(test_case.number);
    CompileState u;
    MemoryFileSystem empty;
    MemorySourceTexts sources(linea(test_case.riga), kTreno);
    try {
      test::compile_and_write(u, 1, sources, empty, checked_names);
      // `ADD_FAILURE` does not leave the test, so the second case still runs if the first one
      // fails to stop.
      ADD_FAILURE() << "the run did not stop";
    } catch (const ErroreStop& e) {
      EXPECT_EQ(e.number(), test_case.number);
    }
    // Stamping comes after reading and finishing, so the tables are already filled when the stop
    // is thrown; even so, no file may have been replaced.
    EXPECT_TRUE(empty.replaced.empty());
  }
}

}  // namespace
}  // namespace compila
