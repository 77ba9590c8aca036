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
std::string linea(const std::string& percorso_righe = "") {
  return "[generale]\r\n"
         "lunghezza percorso,   1000\r\n"
         "[curve]\r\n" +
         percorso_righe + "[fine]\r\n";
}
const std::string kTreno = "[generale]\r\n[fine]\r\n";

class CompileStep : public ::testing::Test {
 protected:
  void SetUp() override {
    t.nome_linea = "Torvellanza_Marsega";
    t.nome_treno = "KT 730";
  }
  std::vector<std::string> tutti() const { return {nomi.linea_dat(), nomi.sim(), nomi.dat()}; }

  CompileState t;
  MemoryFileSystem fs;
  const FileNames nomi{"F", "Torvellanza_Marsega", "KT 730"};
};

TEST_F(CompileStep, CompilesFinishesStampsAndWritesTheThreeFiles) {
  MemorySourceTexts sources(linea(), kTreno);
  // Left over from an earlier compilation: cleared before reading.
  t.tabella[7].nome = "stale";
  t.tabella[voce::linea].numero_a = 99;
  t.codice_errore = 4;
  test::compile_and_write(t, 1, sources, fs, nomi);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_EQ(t.crea_tracciato, 1);
  ASSERT_EQ(t.numero_celle, 160);
  EXPECT_EQ(t.tabella[7].nome, "");
  // The markers, and the codes of "kt 730torvellanza_ma".
  EXPECT_EQ(t.tabella[voce::linea].numero_a, 20713);
  EXPECT_EQ(t.tabella[voce::linea].orario, 21245);
  EXPECT_EQ(t.percorso[1].valore_1, 11587);
  EXPECT_EQ(t.percorso[1].valore_2, 1912);
  EXPECT_EQ(fs.replaced, tutti());
  EXPECT_EQ(fs.files.at(nomi.dat()).size(), 161u * 15u);
  EXPECT_EQ(fs.files.at(nomi.sim()).size(), 2958u + 19u + 6u);
  EXPECT_EQ(fs.files.at(nomi.linea_dat()).size(), 2u * (4 + 4 + 10 * (8000 - 3) + 2 + 2));
}

TEST_F(CompileStep, TheStatusesOfAnEarlierCompilationAreForgotten) {
  MemorySourceTexts guasto(std::string("lunghezza percorso, 1000\r\n"), kTreno);
  compila_scenario(t, 1, guasto);
  ASSERT_EQ(t.codice_errore, 102);
  ASSERT_EQ(t.diagnostiche.size(), 1u);
  MemorySourceTexts buono(linea(), kTreno);
  compila_scenario(t, 1, buono);
  EXPECT_EQ(t.codice_errore, 0);
  EXPECT_TRUE(t.diagnostiche.empty());
}

TEST_F(CompileStep, NoGeometryWhenJIsZero) {
  MemorySourceTexts sources(linea(), kTreno);
  test::compile_and_write(t, 0, sources, fs, nomi);
  EXPECT_EQ(t.crea_tracciato, 0);
  EXPECT_EQ(fs.replaced, (std::vector<std::string>{nomi.sim(), nomi.dat()}));
}

TEST_F(CompileStep, FinishingPassRunsBeforeTheCellsAreWritten) {
  // A 50 km/h slowdown from 3000 m (cell 61) to 4000 m (cell 81).
  MemorySourceTexts sources(linea(),
                            "[generale]\r\nrallentamento,  3000,  50,  1000,  0,  0,  0\r\n"
                            "[fine]\r\n");
  test::compile_and_write(t, 1, sources, fs, nomi);
  ASSERT_EQ(t.codice_errore, 0);
  ASSERT_EQ(t.percorso[61].tipo, tipo_cella::inizio_rallentamento);
  std::vector<int> punti;
  for (int c = 0; c <= t.numero_celle; ++c) {
    if (t.percorso[static_cast<size_t>(c)].tipo == tipo_cella::abbattimento) punti.push_back(c);
  }
  EXPECT_EQ(punti, (std::vector<int>{43, 50, 56, 69, 77}));
  const std::string& dat = fs.files.at(nomi.dat());
  EXPECT_EQ(dat[69 * 15], static_cast<char>(tipo_cella::abbattimento));
  EXPECT_EQ(dat[69 * 15 + 1], static_cast<char>(180));
}

TEST_F(CompileStep, NoRouteCellsMeansNoFilesAndAVisibleStatus) {
  struct Caso {
    const char* nome;
    std::optional<std::string> testo;
    int32_t stato;
  };
  for (const Caso& caso : {Caso{"no line text", std::nullopt, 101},
                           Caso{"no [generale]", std::string("lunghezza percorso, 1000\r\n"), 102},
                           Caso{"no route length",
                                std::string("[generale]\r\n[curve]\r\n"
                                            "[fine]\r\n"),
                                25}}) {
    SCOPED_TRACE(caso.nome);
    CompileState u;
    MemoryFileSystem vuoto;
    MemorySourceTexts sources(caso.testo, kTreno);
    test::compile_and_write(u, 1, sources, vuoto, nomi);
    EXPECT_EQ(u.codice_errore, caso.stato);
    EXPECT_FALSE(u.percorso_creato);
    EXPECT_TRUE(vuoto.replaced.empty());
    EXPECT_EQ(u.tabella[voce::linea].numero_a, 0);
  }
}

TEST_F(CompileStep, TakenReservedFieldStopsTheRunBeforeAnyFileIsWritten) {
  struct Caso {
    const char* riga;
    std::string numero;
  };
  // Speed-limit boards at 0 m, in cell 1: vas 1 gives a first value, vbs 1 a second one.
  for (const Caso& caso :
       {Caso{"indicatori_vmax,   0,  1,  0,  0,  0,  0,  0,  0,  0\r\n", "1250"},
        Caso{"indicatori_vmax,   0,  0,  1,  0,  0,  0,  0,  0,  0\r\n", "1251"}}) {
    SCOPED_TRACE(caso.numero);
    CompileState u;
    MemoryFileSystem vuoto;
    MemorySourceTexts sources(linea(caso.riga), kTreno);
    try {
      test::compile_and_write(u, 1, sources, vuoto, nomi);
      ADD_FAILURE() << "the run did not stop";
    } catch (const ErroreStop& e) {
      EXPECT_EQ(e.numero(), caso.numero);
    }
    EXPECT_TRUE(vuoto.replaced.empty());
  }
}

}  // namespace
}  // namespace compila
