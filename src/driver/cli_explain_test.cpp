#include "driver/cli_explain.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/format_reference.h"
#include "inspect/railway_checks.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/strict_reading.h"
#include "testing/cli_test_support.h"
#include "testing/english_words.h"

namespace compila {
namespace {

// A run with --lang it leaves Italian chosen; the tests after these expect English.
struct BackToEnglish {
  ~BackToEnglish() { set_language(Language::english); }
};

TEST(ExplainCommand, StatusKeywordReferenceAndRefusals) {
  const test::Outcome status = test::run_program({"explain", "22"});
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(status.out.starts_with("status 22: a station area starts less than 350 m"))
      << status.out;
  EXPECT_TRUE(test::run_program({"explain", "stazione"}).out.starts_with("stazione: station ("));
  EXPECT_TRUE(
      test::run_program({"explain", "--reference"}).out.starts_with("# The source texts\n"));

  const test::Outcome unknown = test::run_program({"explain", "stazone"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.err,
            "compila_scenario: error: `stazone` is neither a status, a warning kind, a record "
            "keyword nor a field; did you mean `stazione`?\n");
  EXPECT_EQ(test::run_program({"explain"}).code, 2);
}

// Every code that a diagnostic can print, with how its page starts: the statuses that have a
// description, the name of every kind of warning and of every railway check.
struct PrintedCode {
  std::string code;
  std::string page_start;
};
std::vector<PrintedCode> every_diagnostic_code() {
  std::vector<PrintedCode> codes;
  for (int32_t n = 1; n <= 2000; ++n) {
    if (!status_description(n).empty()) {
      codes.push_back({std::to_string(n), "status " + std::to_string(n) + ": "});
    }
  }
  for (const DiagnosticCode& code : diagnostic_codes()) {
    codes.push_back({std::string(code.name), std::string(code.name) + " ("});
  }
  for (const RailwayCheck& check : railway_checks()) {
    codes.push_back({std::string(check.name), std::string(check.name) + ": "});
  }
  return codes;
}

TEST(ExplainCommand, AnswersEveryCodeADiagnosticCanPrintInBothLanguages) {
  const BackToEnglish back;
  const std::vector<PrintedCode> codes = every_diagnostic_code();
  ASSERT_EQ(codes.size(), 30u + diagnostic_codes().size() + 8u);
  for (const auto& [code, page_start] : codes) {
    SCOPED_TRACE(code);
    const test::Outcome en = test::run_program({"explain", code});
    EXPECT_EQ(en.code, 0) << en.err;
    EXPECT_TRUE(en.out.starts_with(page_start)) << en.out;
    const test::Outcome it = test::run_program({"--lang", "it", "explain", code});
    EXPECT_EQ(it.code, 0) << it.err;
    EXPECT_NE(it.out, en.out);
    EXPECT_EQ(test::english_words_in(it.out), std::vector<std::string>{}) << it.out;
  }
}

TEST(ExplainCommand, AnswersEveryRecordAndEveryFieldInItalian) {
  const BackToEnglish back;
  for (const std::string& topic : explain_topics()) {
    SCOPED_TRACE(topic);
    const test::Outcome it = test::run_program({"--lang", "it", "explain", topic});
    EXPECT_EQ(it.code, 0) << it.err;
    EXPECT_EQ(test::english_words_in(it.out), std::vector<std::string>{}) << it.out;
  }
  const test::Outcome near = test::run_program({"--lang", "it", "explain", "stazione.estensoine"});
  EXPECT_EQ(near.code, 1);
  EXPECT_EQ(near.err,
            "compila_scenario: errore: `stazione.estensoine` non è né uno stato, né un tipo di "
            "avviso, né una parola chiave di record, né un campo; forse si intendeva "
            "`stazione.estensione`?\n");
  const test::Outcome reference = test::run_program({"--lang", "it", "explain", "--reference"});
  EXPECT_EQ(test::english_words_in(reference.out), std::vector<std::string>{});
}

}  // namespace
}  // namespace compila
