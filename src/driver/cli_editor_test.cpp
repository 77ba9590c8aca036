#include "driver/cli_editor.h"

#include <gtest/gtest.h>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::run_program;

TEST(CliFmt, FormatsTextsThatCheckCleanAfterwardsAndKeepTheirBytes) {
  test::Folder dir;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const std::string line = dir.file(test::kLineaTxt);
  const std::string train = dir.file(test::kTrenoTxt);
  const std::string dat_before = test::read_file(dir.file(test::kTrenoDat));
  const test::Outcome check = run_program({"fmt", "--check", line, train});
  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.out, line + " would change\n" + train + " would change\n");
  const test::Outcome fmt = run_program({"fmt", line, train});
  EXPECT_EQ(fmt.code, 0) << fmt.err;
  EXPECT_EQ(fmt.out, "formatted " + line + "\nformatted " + train + "\n");
  EXPECT_EQ(test::read_file(line).substr(0, 48),
            "[generale]\r\nlunghezza percorso,           310000");
  // Its own output checks clean, and compiles to the same files.
  const test::Outcome again = run_program({"fmt", "--check", line, train});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out, "");
  ASSERT_EQ(run_program({"compile", line, train, "-o", dir.path()}).code, 0);
  EXPECT_EQ(test::read_file(dir.file(test::kTrenoDat)), dat_before);
}

TEST(CliFmt, RefusesATextItCannotTellAndOneWithAnError) {
  test::Folder dir;
  test::write_file(dir.file("note.txt"), "x");
  const test::Outcome unnamed = run_program({"fmt", dir.file("note.txt")});
  EXPECT_EQ(unnamed.code, 1);
  EXPECT_EQ(unnamed.err, "compila_scenario: error: cannot tell whether '" + dir.file("note.txt") +
                             "' is a line text (X_linea.txt) or a train text (X_T-.txt)\n");
  const std::string broken = "[generale]\r\nlunghezza percorso,    2000000\r\n[fine]\r\n";
  test::write_file(dir.file("V_linea.txt"), broken);
  const test::Outcome faulty = run_program({"fmt", dir.file("V_linea.txt")});
  EXPECT_EQ(faulty.code, 1);
  EXPECT_EQ(faulty.err, "compila_scenario: error: " + dir.file("V_linea.txt") +
                            ": not formatted: V_linea.txt:2 has an error to mend first: "
                            "route length value 1, length: 2000000 m is outside its range "
                            "(from 0 to 1000000 m): the compilation refuses the record with "
                            "status 1\n");
  EXPECT_EQ(test::read_file(dir.file("V_linea.txt")), broken);
}

}  // namespace
}  // namespace compila
