// The built executable: `sources` then `compile` gives the binary files of the run with no
// arguments, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

using test::Cartella;
using test::kEseguibile;
using test::lancia;
using test::leggi;
using test::tra_apici;

TEST(CliRun, SourcesThenCompileGiveTheFilesOfTheBuiltInRun) {
  // The run with no arguments writes next to the executable, so it runs from a copy.
  Cartella run;
  const std::string exe = test::copy_program(run.file(kEseguibile));
  ASSERT_EQ(lancia(exe, ""), 0);

  Cartella author;
  ASSERT_EQ(lancia(exe, "sources -o " + tra_apici(author.path())), 0);
  ASSERT_EQ(
      lancia(exe, "compile " + tra_apici(author.file(test::kLineaTxt)) + " " +
                      tra_apici(author.file(test::kTrenoTxt)) + " -o " + tra_apici(author.path())),
      0);
  for (const std::string& name : test::kBinari) {
    const std::string built_in = leggi(run.file(name));
    EXPECT_FALSE(built_in.empty()) << name;
    EXPECT_EQ(leggi(author.file(name)), built_in) << name;
  }
  // The author's texts are still there.
  EXPECT_EQ(author.files().size(), 5u);
}

TEST(CliRun, NoArgumentsIsTheBuiltInRunAndUnknownArgumentsExitWith2) {
  Cartella run;
  const std::string exe = test::copy_program(run.file(kEseguibile));
  EXPECT_EQ(lancia(exe, "--nonsense"), 2);
  EXPECT_EQ(run.files(), std::vector<std::string>{kEseguibile});
  EXPECT_EQ(lancia(exe, "--version"), 0);
}

}  // namespace
}  // namespace compila
