// The built executable: `sources` then `compile` gives the binary files of the run with no
// arguments, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::leggi;

#ifdef _WIN32
// cmd.exe: the test's paths hold no double quote. The whole line is quoted once more, since
// cmd /c drops the first and the last quote of a line that starts with one.
const char* const kEseguibile = "compila_scenario.exe";

std::string tra_apici(const std::string& s) {
  std::string quoted(1, '"');
  quoted.append(s).push_back('"');
  return quoted;
}

int lancia(const std::string& exe, const std::string& args) {
  std::string line(1, '"');
  line.append(tra_apici(exe)).append(" ").append(args).append(" >NUL 2>&1\"");
  return std::system(line.c_str());
}
#else
const char* const kEseguibile = "compila_scenario";

std::string tra_apici(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int lancia(const std::string& exe, const std::string& args) {
  const int status = std::system((tra_apici(exe) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

TEST(CliRun, SourcesThenCompileGiveTheFilesOfTheBuiltInRun) {
  // The run with no arguments writes next to the executable, so it runs from a copy.
  Cartella run;
  const std::string exe = run.file(kEseguibile);
  std::filesystem::copy_file(COMPILA_EXECUTABLE, exe);
  ASSERT_EQ(lancia(exe, ""), 0);

  Cartella author;
  ASSERT_EQ(lancia(exe, "sources -o " + tra_apici(author.path())), 0);
  ASSERT_EQ(lancia(exe, "compile " + tra_apici(author.file("Torvellanza_Marsega_linea.txt")) + " " +
                            tra_apici(author.file("Torvellanza_Marsega_KT 730-.txt")) + " -o " +
                            tra_apici(author.path())),
            0);
  for (const char* name : {"Torvellanza_Marsega_linea.dat", "Torvellanza_Marsega_KT 730.sim",
                           "Torvellanza_Marsega_KT 730.dat"}) {
    const std::string built_in = leggi(run.file(name));
    EXPECT_FALSE(built_in.empty()) << name;
    EXPECT_EQ(leggi(author.file(name)), built_in) << name;
  }
  // The author's texts are still there.
  EXPECT_EQ(author.files().size(), 5u);
}

TEST(CliRun, NoArgumentsIsTheBuiltInRunAndUnknownArgumentsExitWith2) {
  Cartella run;
  const std::string exe = run.file(kEseguibile);
  std::filesystem::copy_file(COMPILA_EXECUTABLE, exe);
  EXPECT_EQ(lancia(exe, "--nonsense"), 2);
  EXPECT_EQ(run.files(), std::vector<std::string>{kEseguibile});
  EXPECT_EQ(lancia(exe, "--version"), 0);
}

}  // namespace
}  // namespace compila
