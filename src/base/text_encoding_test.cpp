#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(TextEncoding, EncodesInWindows1252AndBack) {
  EXPECT_EQ(utf8_in_cp1252("Citt\xC3\xA0 \xE2\x82\xAC\xC5\xA0"), std::string("Citt\xE0 \x80\x8A"));
  EXPECT_EQ(utf8_in_cp1252("KT 730"), "KT 730");
  EXPECT_FALSE(utf8_in_cp1252("\xE4\xB8\xAD").has_value());
  EXPECT_FALSE(utf8_in_cp1252("\xC3").has_value());
  // Every byte with a character survives the round trip.
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8_in_cp1252(cp1252_in_utf8(byte)), byte) << b;
  }
  EXPECT_EQ(cp1252_in_utf8("\x80\x9F\xFF"), "\xE2\x82\xAC\xC5\xB8\xC3\xBF");
  EXPECT_EQ(cp1252_in_utf8("\x81"), "\xC2\x81");
}

}  // namespace
}  // namespace compila
