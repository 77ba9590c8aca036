/*
 * Checks the Italian wording of usage errors at two levels. First `usage_error_text` is called on
 * messages written out here; then whole runs with `--lang it` show that the patterns fit what
 * CLI11 really builds.
 */
#include "driver/usage_errors.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

// Restores the language in its destructor, so that a test that ends early does not leave Italian
// to the tests after it in the same process.
struct BackToEnglish {
  ~BackToEnglish() { set_language(Language::english); }
};

TEST(UsageErrors, EachPatternOfCli11IsToldInItalian) {
  BackToEnglish back;
  set_language(Language::italian);
  // `{it,en}` is a value that itself holds braces and must come through untouched. The last row
  // fits no pattern and comes back as it went in.
  const std::pair<const char*, const char*> cases[] = {
      {"The following argument was not expected: --bogus",
       "questo argomento non era atteso: --bogus"},
      {"The following arguments were not expected: a b", "questi argomenti non erano attesi: a b"},
      {"LINE is required", "manca LINE"},
      {"--lang: de not in {it,en}", "--lang: de non è tra {it,en}"},
      {"--lang: 1 required TEXT:{it,en} missing", "--lang: manca 1 valore TEXT:{it,en}"},
      {"--from-km: At Most 1 required but received 2",
       "--from-km: ne serve al massimo 1 ma ne sono arrivati 2"},
      {"something else entirely", "something else entirely"},
  };
  for (const auto& [english, italian] : cases) EXPECT_EQ(usage_error_text(english), italian);
  set_language(Language::english);
  EXPECT_EQ(usage_error_text("LINE is required"), "LINE is required");
}

TEST(UsageErrors, TheCommandLineTellsThemInItalian) {
  const test::Outcome e = test::run_program({"--lang", "it", "check", "a", "b", "--bogus"});
  EXPECT_EQ(e.code, 2);
  // Only the beginning is compared, so text may follow the message.
  EXPECT_TRUE(e.err.starts_with("compila_scenario: questo argomento non era atteso: --bogus\n"))
      << e.err;
  const test::Outcome missing = test::run_program({"--lang", "it", "dump"});
  EXPECT_TRUE(missing.err.starts_with("compila_scenario: manca FILE\n")) << missing.err;
  // `a` fills LINE, which leaves TRAIN as the missing one.
  const test::Outcome json = test::run_program({"--lang", "it", "check", "--json", "a"});
  EXPECT_NE(json.out.find("\"message\":\"manca TRAIN\""), std::string::npos) << json.out;
}

}  // namespace
}  // namespace compila
