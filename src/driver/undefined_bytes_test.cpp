// The five bytes that Windows-1252 leaves undefined are shown one way in every output of the
// files: as U+FFFD in dump's text and JSON, in the picture and in the page, never as the C1
// control characters of the same value. A name that holds one is an error of the reading
// (--lenient compiles it all the same), whose echo shows each byte of the line as it is, in
// "\xHH".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Folder;
using test::run_program;

TEST(UndefinedBytes, AreTheReplacementCharacterInEveryOutput) {
  Folder dir;
  ASSERT_EQ(run_program({"sources", "-o", dir.path()}).code, 0);
  std::string train = test::read_file(dir.file(test::kTrenoTxt));
  const size_t at = train.find("MIRANZO");
  ASSERT_NE(at, std::string::npos);
  train.replace(at, 7, "MIR\x81\x8D\x8F\x90\x9DO");
  test::write_file(dir.file(test::kTrenoTxt), train);
  std::string expected = "MIR";
  for (int i = 0; i < 5; ++i) expected += "\xEF\xBF\xBD";
  expected += "O";

  const test::Outcome refused = run_program(
      {"compile", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt), "-o", dir.path()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find(":62:73: error: station value 17, name: the name holds a byte that "
                             "Windows-1252 lacks: the simulator cannot show it [not-windows-1252]\n"
                             "stazione,    4600, 28,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, "
                             "0, 0, MIR\\x81\\x8D\\x8F\\x90\\x9DO\n"),
            std::string::npos)
      << refused.err;
  const test::Outcome compiled =
      run_program({"compile", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt), "-o",
                   dir.path(), "--lenient"});
  ASSERT_EQ(compiled.code, 0) << compiled.err;
  EXPECT_NE(compiled.err.find(":62:73: warning: station value 17, name: the name holds a byte"),
            std::string::npos)
      << compiled.err;
  const test::Outcome text = run_program({"dump", dir.file(test::kTrenoSim)});
  const test::Outcome json = run_program({"dump", dir.file(test::kTrenoSim), "--json"});
  ASSERT_EQ(run_program({"plot", "--from-binaries", dir.path(), "-o", dir.file("x.svg")}).code, 0);
  ASSERT_EQ(run_program({"view", "--from-binaries", dir.path(), "-o", dir.file("x.html")}).code, 0);
  for (const char* c1 : {"\xC2\x81", "\xC2\x8D", "\xC2\x8F", "\xC2\x90", "\xC2\x9D"}) {
    EXPECT_EQ(compiled.err.find(c1), std::string::npos) << "the echo holds a C1 control character";
  }
  const std::vector<std::pair<const char*, std::string>> outputs = {
      {"dump", text.out},
      {"dump --json", json.out},
      {"the picture", test::read_file(dir.file("x.svg"))},
      {"the page", test::read_file(dir.file("x.html"))}};
  for (const auto& [what, output] : outputs) {
    EXPECT_NE(output.find(expected), std::string::npos) << what;
    for (const char* c1 : {"\xC2\x81", "\xC2\x8D", "\xC2\x8F", "\xC2\x90", "\xC2\x9D"}) {
      EXPECT_EQ(output.find(c1), std::string::npos) << what << " holds a C1 control character";
    }
  }
}

}  // namespace
}  // namespace compila
