// The five bytes that Windows-1252 leaves undefined are shown one way everywhere: as U+FFFD in
// the warning's echo, in dump's text and JSON, in the picture and in the page, never as the C1
// control characters of the same value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;

TEST(UndefinedBytes, AreTheReplacementCharacterInEveryOutput) {
  Cartella dir;
  ASSERT_EQ(esegui({"sources", "-o", dir.path()}).codice, 0);
  std::string train = test::leggi(dir.file(test::kTrenoTxt));
  const size_t at = train.find("MIRANZO");
  ASSERT_NE(at, std::string::npos);
  train.replace(at, 7, "MIR\x81\x8D\x8F\x90\x9DO");
  test::scrivi(dir.file(test::kTrenoTxt), train);
  std::string expected = "MIR";
  for (int i = 0; i < 5; ++i) expected += "\xEF\xBF\xBD";
  expected += "O";

  const test::Esito compiled =
      esegui({"compile", dir.file(test::kLineaTxt), dir.file(test::kTrenoTxt), "-o", dir.path()});
  ASSERT_EQ(compiled.codice, 0) << compiled.err;
  const test::Esito text = esegui({"dump", dir.file(test::kTrenoSim)});
  const test::Esito json = esegui({"dump", dir.file(test::kTrenoSim), "--json"});
  ASSERT_EQ(esegui({"plot", "--from-binaries", dir.path(), "-o", dir.file("x.svg")}).codice, 0);
  ASSERT_EQ(esegui({"view", "--from-binaries", dir.path(), "-o", dir.file("x.html")}).codice, 0);
  const std::vector<std::pair<const char*, std::string>> outputs = {
      {"the warning's echo", compiled.err},
      {"dump", text.out},
      {"dump --json", json.out},
      {"the picture", test::leggi(dir.file("x.svg"))},
      {"the page", test::leggi(dir.file("x.html"))}};
  for (const auto& [what, output] : outputs) {
    EXPECT_NE(output.find(expected), std::string::npos) << what;
    for (const char* c1 : {"\xC2\x81", "\xC2\x8D", "\xC2\x8F", "\xC2\x90", "\xC2\x9D"}) {
      EXPECT_EQ(output.find(c1), std::string::npos) << what << " holds a C1 control character";
    }
  }
}

}  // namespace
}  // namespace compila
