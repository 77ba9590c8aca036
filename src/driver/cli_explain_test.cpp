#include "driver/cli_explain.h"

#include <gtest/gtest.h>

#include "scenario/diagnostic_codes.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

TEST(ExplainCommand, StatusKeywordReferenceAndRefusals) {
  const test::Esito status = test::esegui({"explain", "22"});
  EXPECT_EQ(status.codice, 0);
  EXPECT_TRUE(status.out.starts_with("status 22: a station area starts less than 350 m"))
      << status.out;
  EXPECT_TRUE(test::esegui({"explain", "stazione"}).out.starts_with("stazione: station ("));
  EXPECT_TRUE(test::esegui({"explain", "--reference"}).out.starts_with("# The source texts\n"));

  const test::Esito unknown = test::esegui({"explain", "stazone"});
  EXPECT_EQ(unknown.codice, 1);
  EXPECT_EQ(unknown.err,
            "compila_scenario: error: `stazone` is no status, diagnostic code or record keyword; "
            "did you mean `stazione`?\n");
  EXPECT_EQ(test::esegui({"explain"}).codice, 2);
}

// Every code that a diagnostic prints has its page, in English and in Italian.
TEST(ExplainCommand, EveryDiagnosticCodeHasItsPageInBothLanguages) {
  for (const DiagnosticCode& code : diagnostic_codes()) {
    SCOPED_TRACE(std::string(code.name));
    const test::Esito en = test::esegui({"explain", std::string(code.name)});
    EXPECT_EQ(en.codice, 0);
    EXPECT_TRUE(en.out.starts_with(std::string(code.name) + " (" +
                                   std::string(severity_name(code.severity)) + "): "))
        << en.out;
    const test::Esito it = test::esegui({"--lang", "it", "explain", std::string(code.name)});
    EXPECT_EQ(it.codice, 0);
    EXPECT_NE(it.out, en.out);
  }
  EXPECT_EQ(test::esegui({"explain", "value-count"}).out,
            "value-count (error): a record with fewer or more values than its kind has\n\n"
            "The reader takes exactly the number of values its record kind has, wherever the line "
            "ends: a record short of a value takes the missing ones from the next line, so the "
            "record there is swallowed and every later field shifts; an extra value is read as a "
            "keyword that matches nothing and is lost. A name or caption cannot hold a comma. "
            "Give the record its values (`explain KEYWORD` lists them).\n");
}

}  // namespace
}  // namespace compila
