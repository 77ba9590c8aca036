#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(TextEncoding, EncodesInWindows1252AndBack) {
  EXPECT_EQ(utf8_in_cp1252("Citt\xC3\xA0 \xE2\x82\xAC\xC5\xA0"), std::string("Citt\xE0 \x80\x8A"));
  EXPECT_EQ(utf8_in_cp1252("KT 730"), "KT 730");
  // Valid UTF-8, but a character the code page lacks; the next line is a lead byte with nothing
  // after it.
  EXPECT_FALSE(utf8_in_cp1252("\xE4\xB8\xAD").has_value());
  EXPECT_FALSE(utf8_in_cp1252("\xC3").has_value());
  // Every byte with a character survives the round trip.
  for (int b = 0; b < 256; ++b) {
    // These decode to U+FFFD, which has no Windows-1252 byte, so they could not come back.
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8_in_cp1252(cp1252_in_utf8(byte)), byte) << b;
  }
  EXPECT_EQ(cp1252_in_utf8("\x80\x9F\xFF"), "\xE2\x82\xAC\xC5\xB8\xC3\xBF");
  // The five undefined bytes are the replacement character, never a C1 control character.
  for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
    EXPECT_EQ(cp1252_in_utf8(undefined), "\xEF\xBF\xBD") << undefined;
  }
  EXPECT_EQ(cp1252_in_utf8("a\x81\x9D\x80"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xE2\x82\xAC");
}

TEST(TextEncoding, LowerCaseFollowsWindows1252) {
  struct Case {
    unsigned char da, a;
  };
  for (const Case& c :
       {Case{'A', 'a'},   Case{'Z', 'z'},   Case{'a', 'a'},   Case{'@', '@'},   Case{'[', '['},
        Case{'0', '0'},   Case{0xC0, 0xE0}, Case{0xC9, 0xE9}, Case{0xDE, 0xFE}, Case{0xD7, 0xD7},
        Case{0xDF, 0xDF}, Case{0xBF, 0xBF}, Case{0x8A, 0x9A}, Case{0x8C, 0x9C}, Case{0x8E, 0x9E},
        Case{0x9F, 0xFF}, Case{0x8B, 0x8B}, Case{0xE0, 0xE0}, Case{0xFF, 0xFF}, Case{0x00, 0x00}}) {
    EXPECT_EQ(lowercase_1252(c.da), c.a) << static_cast<int>(c.da);
  }
}

// The whole table: 26 ASCII capitals, 30 accented capitals and 4 more of 0x8A to 0x9F change;
// the other 196 bytes are their own lower case.
TEST(TextEncoding, TheLowerCaseTableChangesSixtyBytes) {
  std::string changed;
  for (size_t c = 0; c < kLowercase1252.size(); ++c) {
    if (kLowercase1252[c] != c) changed.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(changed,
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8"
            "\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC"
            "\xDD\xDE");
}

}  // namespace
}  // namespace compila
