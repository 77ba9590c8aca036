/*
 * Checks the `view` subcommand from its command line to the HTML file it leaves. The fixture
 * prepares the texts and binaries of the built-in scenario in one folder and keeps a second one
 * for pages, so that a listing of the second shows only what the test or the command put there.
 */
#include "driver/cli_view.h"

#include <gtest/gtest.h>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kLineaTxt;
using test::kTrenoTxt;

class ViewCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir)); }
  Folder dir;
  Folder out;
};

// The same scenario reaches the page by three routes: built in, from texts and from binaries. The
// files must match byte for byte, so nothing that depends on the route, such as an input path, may
// get into the page.
TEST_F(ViewCommand, BuiltInTextsAndBinariesGiveTheSamePage) {
  const test::Outcome builtin = run_program({"view", "-o", out.file("a.html")});
  ASSERT_EQ(builtin.code, 0) << builtin.err;
  EXPECT_EQ(builtin.out, "wrote " + out.file("a.html") + "\n");
  EXPECT_EQ(builtin.err, "");
  ASSERT_EQ(
      run_program({"view", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("b.html")})
          .code,
      0);
  ASSERT_EQ(run_program({"view", "--from-binaries", dir.path(), "-o", out.file("c.html")}).code, 0);
  const std::string page = read_file(out.file("a.html"));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("\"name\":\"MARSEGA CENTRALE\""), std::string::npos);
  EXPECT_EQ(read_file(out.file("b.html")), page);
  EXPECT_EQ(read_file(out.file("c.html")), page);
}

TEST_F(ViewCommand, NamesTheDefaultFileAfterTheScenario) {
  // No `-o` is given, so the page goes to the current folder, which is why run_in is used. Its
  // name joins line and train with an underscore.
  const test::Outcome e = test::run_in(out, {"view", "--from-binaries", dir.path()});
  ASSERT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(out.files(), (std::vector<std::string>{"Torvellanza_Marsega_KT 730.html"}));
}

TEST_F(ViewCommand, RefusalsGiveAMessageAndNoPage) {
  // The target exists beforehand with known content. If a refused run had opened it for writing,
  // "old" would be gone.
  const std::string target = out.file("old.html");
  write_file(target, "old");
  const std::string bad_line = out.file("Bad_linea.txt");
  write_file(bad_line, "[generale]\r\nlunghezza percorso, 1000001\r\n[curve]\r\n[fine]\r\n");
  const std::string bad_train = out.file("Bad_T-.txt");
  write_file(bad_train, "[generale]\r\n[fine]\r\n");
  // Only the end of standard error is compared, so a run may print other lines before its final
  // refusal.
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
    const test::Outcome e = run_program(c.args);
    EXPECT_EQ(e.code, 1) << c.args[1];
    ASSERT_GE(e.err.size(), c.err_end.size()) << e.err;
    EXPECT_EQ(e.err.substr(e.err.size() - c.err_end.size()), c.err_end) << e.err;
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(read_file(target), "old");
  }
}

}  // namespace
}  // namespace compila
