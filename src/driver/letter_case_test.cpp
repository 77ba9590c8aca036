// An output whose path differs from an input text only by letter case: where the file system
// ignores case it is the author's own text, and compile refuses to write over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

TEST(LetterCase, AnOutputThatIsAnInputUnderAnotherCaseIsRefused) {
  Folder dir;
  const std::string out = dir.file("out");
  native_file_system().make_folder(out);
  const std::string line_text = dir.file("L_linea.txt");
  const std::string train_text = join_path(out, "v_r 1.dat");
  const std::string kText = "[generale]\r\nthe author's own train text\r\n";
  write_file(line_text, "[generale]\r\n");
  write_file(train_text, kText);
  // The train's route cells go to "V_R 1.dat" in the same folder.
  const std::string cells = join_path(out, "V_R 1.dat");
  const bool case_ignored = native_file_system().exists(cells);
#ifdef _WIN32
  EXPECT_TRUE(case_ignored) << "Windows names a file whatever the letter case";
#endif

  const test::Outcome e =
      run_program({"compile", line_text, train_text, "--linea", "V", "--treno", "R 1", "-o", out});
  EXPECT_EQ(read_file(train_text), kText);
  if (case_ignored) {
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.err, "compila_scenario: error: the output file '" + cells +
                         "' would replace the input text '" + train_text + "'\n");
    EXPECT_EQ(native_file_system().list_folder(out), std::vector<std::string>{"v_r 1.dat"});
  } else {
    // Another file: the compile goes on, and fails on this text, without touching it.
    EXPECT_EQ(e.err.find("would replace"), std::string::npos) << e.err;
  }
}

}  // namespace
}  // namespace compila
