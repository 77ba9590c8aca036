#include "driver/scenario_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

// The built-in scenario's binaries copied under other names into a folder of their own.
void copy_as(const Folder& da, const Folder& a, const std::string& linea, const std::string& treno,
             bool with_geometry = true) {
  write_file(a.file(linea + "_" + treno + ".dat"), read_file(da.file(test::kTrenoDat)));
  write_file(a.file(linea + "_" + treno + ".sim"), read_file(da.file(test::kTrenoSim)));
  if (with_geometry) write_file(a.file(linea + "_linea.dat"), read_file(da.file(test::kLineaDat)));
}

TEST(ScenarioFolder, TheFileNamesAndTheTableTellTheLineFromTheTrain) {
  Folder bin;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(bin));
  const FileSystem& fs = native_file_system();
  // The table's own names give the file name: they decide.
  std::vector<ScenarioInFolder> s = scenarios_in_folder(fs, bin.path());
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].linea, "Torvellanza_Marsega");
  EXPECT_EQ(s[0].treno, "KT 730");
  // Renamed: the geometry file names the line; without one, the last underscore does.
  Folder other;
  copy_as(bin, other, "Val_di_Sole", "R 2");
  copy_as(bin, other, "Monte", "R_3", false);
  s = scenarios_in_folder(fs, other.path());
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].linea + "|" + s[0].treno, "Monte_R|3");
  EXPECT_EQ(s[1].linea + "|" + s[1].treno, "Val_di_Sole|R 2");
  EXPECT_EQ(names_in_folder(fs, other.path(), {std::nullopt, "R 2"}).line_utf8, "Val_di_Sole");
}

TEST(ScenarioFolder, PlotViewAndDumpFindTheOneScenarioOfTheFolder) {
  Folder bin;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(bin));
  Folder other;
  Folder out;
  copy_as(bin, other, "Valle", "R 1");
  const test::Outcome d = run_program({"dump", other.path()});
  EXPECT_EQ(d.code, 0) << d.err;
  // The route cells, the same as those of the file named (bar the table named beside them).
  const std::string one_of = run_program({"dump", bin.file(test::kTrenoDat)}).out;
  EXPECT_EQ(d.out.substr(d.out.find("\ncell 0 ")), one_of.substr(one_of.find("\ncell 0 ")));
  EXPECT_NE(d.out.find("Valle_R 1.sim'"), std::string::npos);
  const test::Outcome p =
      run_program({"plot", "--from-binaries", other.path(), "-o", out.file("valle.svg")});
  EXPECT_EQ(p.code, 0) << p.err;
  EXPECT_TRUE(std::filesystem::exists(out.file("valle.svg")));
  const test::Outcome v =
      run_program({"view", "--from-binaries", other.path(), "-o", out.file("valle.html")});
  EXPECT_EQ(v.code, 0) << v.err;
  // Two scenarios: each command lists them and writes nothing.
  copy_as(bin, other, "Monte", "R 3");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", other.path()},
        {"plot", "--from-binaries", other.path(), "-o", out.file("due.svg")}}) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 1) << args[0];
    EXPECT_EQ(e.err, "compila_scenario: error: '" + other.path() +
                         "' holds 2 scenarios; choose one with --linea and --treno:\n"
                         "compila_scenario: error:   --linea \"Monte\" --treno \"R 3\"\n"
                         "compila_scenario: error:   --linea \"Valle\" --treno \"R 1\"\n")
        << args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(out.file("due.svg")));
}

}  // namespace
}  // namespace compila
