#include "driver/scenario_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

// The built-in scenario's binaries copied under other names into a folder of their own.
void copia_come(const Cartella& da, const Cartella& a, const std::string& linea,
                const std::string& treno, bool con_geometria = true) {
  scrivi(a.file(linea + "_" + treno + ".dat"), leggi(da.file(test::kTrenoDat)));
  scrivi(a.file(linea + "_" + treno + ".sim"), leggi(da.file(test::kTrenoSim)));
  if (con_geometria) scrivi(a.file(linea + "_linea.dat"), leggi(da.file(test::kLineaDat)));
}

TEST(ScenarioFolder, TheFileNamesAndTheTableTellTheLineFromTheTrain) {
  Cartella bin;
  ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(bin));
  const FileSystem& fs = native_file_system();
  // The table's own names give the file name: they decide.
  std::vector<ScenarioInFolder> s = scenarios_in_folder(fs, bin.path());
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].linea, "Torvellanza_Marsega");
  EXPECT_EQ(s[0].treno, "KT 730");
  // Renamed: the geometry file names the line; without one, the last underscore does.
  Cartella altra;
  copia_come(bin, altra, "Val_di_Sole", "R 2");
  copia_come(bin, altra, "Monte", "R_3", false);
  s = scenarios_in_folder(fs, altra.path());
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].linea + "|" + s[0].treno, "Monte_R|3");
  EXPECT_EQ(s[1].linea + "|" + s[1].treno, "Val_di_Sole|R 2");
  EXPECT_EQ(names_in_folder(fs, altra.path(), {std::nullopt, "R 2"}).line_utf8, "Val_di_Sole");
}

TEST(ScenarioFolder, PlotViewAndDumpFindTheOneScenarioOfTheFolder) {
  Cartella bin;
  ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(bin));
  Cartella altra;
  Cartella out;
  copia_come(bin, altra, "Valle", "R 1");
  const test::Esito d = esegui({"dump", altra.path()});
  EXPECT_EQ(d.codice, 0) << d.err;
  // The route cells, the same as those of the file named (bar the table named beside them).
  const std::string uno = esegui({"dump", bin.file(test::kTrenoDat)}).out;
  EXPECT_EQ(d.out.substr(d.out.find("\ncell 0 ")), uno.substr(uno.find("\ncell 0 ")));
  EXPECT_NE(d.out.find("Valle_R 1.sim'"), std::string::npos);
  const test::Esito p =
      esegui({"plot", "--from-binaries", altra.path(), "-o", out.file("valle.svg")});
  EXPECT_EQ(p.codice, 0) << p.err;
  EXPECT_TRUE(std::filesystem::exists(out.file("valle.svg")));
  const test::Esito v =
      esegui({"view", "--from-binaries", altra.path(), "-o", out.file("valle.html")});
  EXPECT_EQ(v.codice, 0) << v.err;
  // Two scenarios: each command lists them and writes nothing.
  copia_come(bin, altra, "Monte", "R 3");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", altra.path()},
        {"plot", "--from-binaries", altra.path(), "-o", out.file("due.svg")}}) {
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 1) << args[0];
    EXPECT_EQ(e.err, "compila_scenario: error: '" + altra.path() +
                         "' holds 2 scenarios; choose one with --linea and --treno:\n"
                         "compila_scenario: error:   --linea \"Monte\" --treno \"R 3\"\n"
                         "compila_scenario: error:   --linea \"Valle\" --treno \"R 1\"\n")
        << args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(out.file("due.svg")));
}

}  // namespace
}  // namespace compila
