// Every input under tests/recover_findings/ goes through the recover fuzzer's check: texts
// and reports, never a crash, and an exact round trip whenever nothing is reported. The
// hand-made inputs also pin what is reported for them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/fixture_files.h"
#include "testing/recover_check.h"
#include "testing/recover_support.h"

namespace compila {
namespace {

std::map<std::string, std::string> fixtures() {
  return test::fixture_files("recover_findings");
}

TEST(RecoverFuzzRegression, TheUndamagedScenarioCompilesCleanAndComesBackExact) {
  const test::ThreeFiles f =
      test::compile_text_pair(recover_check_detail::kLinea, recover_check_detail::kTreno);
  EXPECT_EQ(f.codice_errore, 0);
  EXPECT_EQ(test::lines(recover_scenario(test::read_values(f), "Valle", "R 1", "prova")), "");
  EXPECT_EQ(check_recovery(""), "");
}

TEST(RecoverFuzzRegression, EveryFindingKeepsTheRecoverPromise) {
  const auto found = fixtures();
  ASSERT_FALSE(found.empty());
  for (const auto& [name, bytes] : found) EXPECT_EQ(check_recovery(bytes), "") << name;
}

// What recover says of an input: "refused" when the cells or the table do not decode,
// otherwise its first report, "" when there is none.
std::string first_report(const std::string& input) {
  const auto l = recover_check_detail::read_values(recover_check_detail::damaged(input));
  if (!l) return "refused";
  const std::string lines = test::lines(recover_scenario(*l, "Valle", "R 1", "prova"));
  return lines.substr(0, lines.find('\n'));
}

TEST(RecoverFuzzRegression, HandMadeInputsAreReportedWhereTheyBreak) {
  const std::map<std::string, std::string> expected{
      {"no-damage", ""},
      {"cells-cut-mid-cell", "refused"},
      // Recovered without its geometry, as when the file is missing: the rest is exact.
      {"geometry-cut-short", ""},
      {"cell-kind-no-record-writes", "dat: cell 50 (2450 m): cell kind 7 is written by no record"},
      {"cell-zero-kind-255", "dat: cell 0 (-50 m): cell kind 255 is written by no record"},
  };
  const auto found = fixtures();
  for (const auto& [name, message] : expected) {
    const auto it = found.find(name);
    ASSERT_NE(it, found.end()) << name << " is missing";
    EXPECT_EQ(first_report(it->second), message) << name;
  }
}

}  // namespace
}  // namespace compila
