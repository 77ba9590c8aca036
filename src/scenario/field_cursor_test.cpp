#include "scenario/field_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

// Each field as "raw@line:column-end" with "|" when it ends its line.
std::vector<std::string> fields(std::string_view text, std::string_view kinds) {
  FieldCursor cursor(text);
  std::vector<std::string> out;
  for (const char kind : kinds) {
    const RawField f = kind == 'n' ? cursor.number() : cursor.text();
    out.push_back(std::string(f.raw) + "@" + std::to_string(f.line) + ":" +
                  std::to_string(f.column) + "-" + std::to_string(f.end_column) +
                  (f.ends_line ? "|" : ""));
  }
  return out;
}

TEST(FieldCursor, DelimitsFieldsAsTheReaderDoes) {
  // Numbers also end at a blank; text runs to the comma; CR LF, LF and CR each end a line.
  EXPECT_EQ(fields("orologio,    13   40 30 \r\nx", "tnnnt"),
            (std::vector<std::string>{"orologio@1:1-9", "13@1:14-16", "40@1:19-21", "30@1:22-24|",
                                      "x@2:1-2|"}));
  EXPECT_EQ(fields("a b ,\n, c\rd", "tttt"),
            (std::vector<std::string>{"a b@1:1-4", "@1:6-6|", "@2:1-1", "c@2:3-4|"}));
  EXPECT_EQ(fields("c\rd", "tt"), (std::vector<std::string>{"c@1:1-2|", "d@2:1-2|"}));
}

TEST(FieldCursor, ReadsNumbersAsTheReaderTakesThem) {
  const ReadNumber plain = read_number("-250");
  EXPECT_TRUE(plain.whole);
  EXPECT_EQ(plain.value, -250);
  const ReadNumber trailing = read_number("12abc");
  EXPECT_FALSE(trailing.whole);
  EXPECT_EQ(trailing.value, 12);
  EXPECT_FALSE(read_number("-").digits);
}

}  // namespace
}  // namespace compila
