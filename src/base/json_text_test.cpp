/*
 * Checks string escaping, the replacement of malformed bytes and the null given for infinity, with
 * valid two-byte text expected to pass through unescaped.
 */
#include "base/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace compila {
namespace {

TEST(JsonText, EscapesWhatJsonAsksAndReplacesBytesThatAreNotUtf8) {
  EXPECT_EQ(json_string("a\"b\\c\n\r\t\x01"), "\"a\\\"b\\\\c\\n\\r\\t\\u0001\"");
  EXPECT_EQ(json_string("CITT\xC3\x80"), "\"CITT\xC3\x80\"");
  EXPECT_EQ(json_string("CITT\xC0"), "\"CITT\\ufffd\"");
  EXPECT_EQ(json_number(0.5), "0.5");
  EXPECT_EQ(json_number(std::numeric_limits<double>::infinity()), "null");
}

}  // namespace
}  // namespace compila
