#include "driver/cli_explain.h"

#include <gtest/gtest.h>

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
            "compila_scenario: error: `stazone` is neither a status nor a record keyword; did "
            "you mean `stazione`?\n");
  EXPECT_EQ(test::esegui({"explain"}).codice, 2);
}

}  // namespace
}  // namespace compila
