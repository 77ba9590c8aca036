/*
 * Pins how marks such as {1} in a pattern are replaced by a list's values, and how the numbers a
 * pattern uses are listed.
 */
#include "platform/placeholders.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(Placeholders, FillsNumberedValuesInAnyOrderAndKeepsTheRest) {
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* expected;
  };
  // Numbers count from 1: with one value, {0}, {3} and {12} stay as written, as do {x} and an
  // unclosed brace.
  const Case cases[] = {
      {"cannot read '{1}': {2}", {"a.txt", "no such file"}, "cannot read 'a.txt': no such file"},
      {"{2} before {1}", {"one", "two"}, "two before one"},
      {"{1} and {1}", {"x"}, "x and x"},
      {"{3} has no value", {"a"}, "{3} has no value"},
      {"{0} {x} {12} {", {"a"}, "{0} {x} {12} {"},
      {"a value holding {2}", {"{2}", "b"}, "a value holding b"},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_placeholders(c.pattern, c.values), c.expected);
  // A value is never read again as a pattern.
  EXPECT_EQ(fill_placeholders("{1}{2}", {"{2}", "z"}), "{2}z");
}

TEST(Placeholders, NumbersAreSortedAndUnique) {
  // {2} appears first and twice, yet 1 comes first and 2 once.
  EXPECT_EQ(placeholder_numbers("{2} {1} {2}"), (std::vector<int>{1, 2}));
  EXPECT_EQ(placeholder_numbers("no values {}"), std::vector<int>{});
}

}  // namespace
}  // namespace compila
