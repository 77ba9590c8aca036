/*
 * Runs the `view` command through the command-line test helpers and checks the exit code, both
 * output streams and the files left on disk. The fixture fills one folder with the source texts
 * and binaries and keeps a second one for pages, so a listing of the latter shows just what a run
 * wrote.
 */
#include "driver/cli_view.h"

#include <gtest/gtest.h>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

using test::kLineaTxt;
using test::kTrenoTxt;

class ViewCommand : public ::testing::Test {
 protected:
  // A fatal failure in the helper would only leave the helper; the macro passes it on, so no test
  // body runs on half-prepared inputs.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::testi_e_binari(dir)); }
  Cartella dir;
  Cartella out;
};

TEST_F(ViewCommand, BuiltInTextsAndBinariesGiveTheSamePage) {
  const test::Esito builtin = esegui({"view", "-o", out.file("a.html")});
  ASSERT_EQ(builtin.codice, 0) << builtin.err;
  EXPECT_EQ(builtin.out, "wrote " + out.file("a.html") + "\n");
  EXPECT_EQ(builtin.err, "");
  ASSERT_EQ(
      esegui({"view", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("b.html")}).codice,
      0);
  ASSERT_EQ(esegui({"view", "--from-binaries", dir.path(), "-o", out.file("c.html")}).codice, 0);
  const std::string page = leggi(out.file("a.html"));
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("\"name\":\"MARSEGA CENTRALE\""), std::string::npos);
  EXPECT_EQ(leggi(out.file("b.html")), page);
  EXPECT_EQ(leggi(out.file("c.html")), page);
}

// Runs without -o and with `out` as the current folder. Comparing the whole listing also shows
// that no other file stays behind.
TEST_F(ViewCommand, NamesTheDefaultFileAfterTheScenario) {
  const test::Esito e = test::esegui_in(out, {"view", "--from-binaries", dir.path()});
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_EQ(out.files(), (std::vector<std::string>{"Torvellanza_Marsega_KT 730.html"}));
}

// The target already holds "old", so a refusal must leave an existing file untouched, not merely
// avoid creating one.
TEST_F(ViewCommand, RefusalsGiveAMessageAndNoPage) {
  const std::string target = out.file("old.html");
  scrivi(target, "old");
  const std::string bad_line = out.file("Bad_linea.txt");
  scrivi(bad_line, "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n[fine]\r\n");
  const std::string bad_train = out.file("Bad_T-.txt");
  scrivi(bad_train, "[generale]\r\n[fine]\r\n");
  const struct {
    std::vector<std::string> args;
    std::string err_end;
  } cases[] = {
      {{"view", "--from-binaries", out.file("nowhere"), "-o", target},
       "error: cannot read '" + join_path(out.file("nowhere"), "Torvellanza_Marsega_KT 730.dat") +
           "': no such file\n"},
      {{"view", bad_line, bad_train, "-o", target},
       "compila_scenario: error: no page: the compilation recorded status 1\n"},
  };
  for (const auto& c : cases) {
    const test::Esito e = esegui(c.args);
    EXPECT_EQ(e.codice, 1) << c.args[1];
    // Without this check a shorter message would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(e.err.size(), c.err_end.size()) << e.err;
    EXPECT_EQ(e.err.substr(e.err.size() - c.err_end.size()), c.err_end) << e.err;
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(leggi(target), "old");
  }
}

}  // namespace
}  // namespace compila
