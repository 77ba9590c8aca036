/*
 * Checks which bytes the escaping rewrites and where the quoted form is cut. The first test runs
 * each raw field through both functions; the second feeds quoted fields longer than the limit.
 */
#include "scenario/field_quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

struct QuotingCase {
  std::string raw;
  const char* escaped;
  const char* quoted;
};

TEST(FieldQuoting, WritesOutTabsAndControlBytesOnly) {
  // The NUL case gives its length, 3, because a string built from the bare literal would stop at
  // the NUL and hold only "a".
  const std::vector<QuotingCase> cases = {
      {"stazione", "stazione", "`stazione`"},
      {"\t10000", "\\t10000", "`\\t10000`"},
      {"0\x0c", "0\\x0C", "`0\\x0C`"},
      {std::string("a\0b", 3), "a\\x00b", "`a\\x00b`"},
      {"x\x7F", "x\\x7F", "`x\\x7F`"},
      {"CITT\xC8", "CITT\xC8", "`CITT\xC8`"},  // a Windows-1252 letter stays as it is
      {"", "", "``"},
  };
  for (const QuotingCase& c : cases) {
    EXPECT_EQ(escaped_field(c.raw), c.escaped) << c.escaped;
    EXPECT_EQ(quoted_field(c.raw), c.quoted) << c.escaped;
  }
}

// The limit is 40 characters of escaped text, without the backticks and the dots: 30 tabs become
// 60 characters, and the cut leaves 20 whole "\t" pairs.
TEST(FieldQuoting, ALongFieldIsCutAsAnEchoedToken) {
  EXPECT_EQ(quoted_field(std::string(500, 'x')), "`" + std::string(40, 'x') + "...`");
  // A tab counts as the two characters it is shown as.
  EXPECT_EQ(quoted_field(std::string(30, '\t')), "`" +
                                                     std::string("\\t\\t\\t\\t\\t\\t\\t\\t\\t"
                                                                 "\\t\\t\\t\\t\\t\\t\\t\\t\\t"
                                                                 "\\t\\t") +
                                                     "...`");
}

}  // namespace
}  // namespace compila
