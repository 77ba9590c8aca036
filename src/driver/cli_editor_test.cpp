/*
 * Runs `fmt` on real files and checks its exit codes, its messages and the bytes left on disk. One
 * test formats a sound pair and compiles it again to show that the layout alone changed; the other
 * gives texts that must be refused.
 */
#include "driver/cli_editor.h"

#include <gtest/gtest.h>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::esegui;

TEST(CliFmt, FormatsTextsThatCheckCleanAfterwardsAndKeepTheirBytes) {
  test::Cartella dir;
  ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(dir));
  const std::string line = dir.file(test::kLineaTxt);
  const std::string train = dir.file(test::kTrenoTxt);
  // Read before anything runs, because the compilation at the end writes over this file.
  const std::string dat_before = test::leggi(dir.file(test::kTrenoDat));
  // --check must leave both texts alone, or the plain run after it would find nothing to format.
  const test::Esito check = esegui({"fmt", "--check", line, train});
  EXPECT_EQ(check.codice, 1);
  EXPECT_EQ(check.out, line + " would change\n" + train + " would change\n");
  const test::Esito fmt = esegui({"fmt", line, train});
  EXPECT_EQ(fmt.codice, 0) << fmt.err;
  EXPECT_EQ(fmt.out, "formatted " + line + "\nformatted " + train + "\n");
  // The 48 bytes are 12 for the first line with its CR LF, 19 for "lunghezza percorso,", 11 blanks
  // and the 6 digits.
  EXPECT_EQ(test::leggi(line).substr(0, 48), "[generale]\r\nlunghezza percorso,           310000");
  // Its own output checks clean, and compiles to the same files.
  const test::Esito again = esegui({"fmt", "--check", line, train});
  EXPECT_EQ(again.codice, 0);
  EXPECT_EQ(again.out, "");
  ASSERT_EQ(esegui({"compile", line, train, "-o", dir.path()}).codice, 0);
  EXPECT_EQ(test::leggi(dir.file(test::kTrenoDat)), dat_before);
}

TEST(CliFmt, RefusesATextItCannotTellAndOneWithAnError) {
  test::Cartella dir;
  test::scrivi(dir.file("note.txt"), "x");
  const test::Esito unnamed = esegui({"fmt", dir.file("note.txt")});
  EXPECT_EQ(unnamed.codice, 1);
  EXPECT_EQ(unnamed.err, "compila_scenario: error: cannot tell whether '" + dir.file("note.txt") +
                             "' is a line text (X_linea.txt) or a train text (X_T-.txt)\n");
  const std::string broken = "[generale]\r\nlunghezza percorso,    2000000\r\n[fine]\r\n";
  test::scrivi(dir.file("V_linea.txt"), broken);
  const test::Esito faulty = esegui({"fmt", dir.file("V_linea.txt")});
  EXPECT_EQ(faulty.codice, 1);
  EXPECT_EQ(faulty.err, "compila_scenario: error: " + dir.file("V_linea.txt") +
                            ": not formatted: V_linea.txt:2 has an error to mend first: "
                            "route length value 1, length: 2000000 m is outside its range "
                            "(from 0 to 1000000 m): the compilation refuses the record with "
                            "status 1\n");
  // A refusal must leave the file byte for byte as it was.
  EXPECT_EQ(test::leggi(dir.file("V_linea.txt")), broken);
}

}  // namespace
}  // namespace compila
