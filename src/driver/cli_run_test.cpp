// The built executable: `sources` then `compile` gives the binary files of the run with no
// arguments, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

using test::Folder;
using test::kExecutable;
using test::launch;
using test::quote_arg;
using test::read_file;

TEST(CliRun, SourcesThenCompileGiveTheFilesOfTheBuiltInRun) {
  // The run with no arguments writes next to the executable, so it runs from a copy.
  Folder run;
  const std::string exe = test::copy_program(run.file(kExecutable));
  ASSERT_EQ(launch(exe, ""), 0);

  Folder author;
  ASSERT_EQ(launch(exe, "sources -o " + quote_arg(author.path())), 0);
  ASSERT_EQ(
      launch(exe, "compile " + quote_arg(author.file(test::kLineaTxt)) + " " +
                      quote_arg(author.file(test::kTrenoTxt)) + " -o " + quote_arg(author.path())),
      0);
  for (const std::string& name : test::kBinaries) {
    const std::string built_in = read_file(run.file(name));
    EXPECT_FALSE(built_in.empty()) << name;
    EXPECT_EQ(read_file(author.file(name)), built_in) << name;
  }
  // The author's texts are still there.
  EXPECT_EQ(author.files().size(), 5u);
}

TEST(CliRun, NoArgumentsIsTheBuiltInRunAndUnknownArgumentsExitWith2) {
  Folder run;
  const std::string exe = test::copy_program(run.file(kExecutable));
  EXPECT_EQ(launch(exe, "--nonsense"), 2);
  EXPECT_EQ(run.files(), std::vector<std::string>{kExecutable});
  EXPECT_EQ(launch(exe, "--version"), 0);
}

}  // namespace
}  // namespace compila
