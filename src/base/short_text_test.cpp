#include "base/short_text.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(Shorten, CutsLongTextBetweenCharacters) {
  EXPECT_EQ(shorten("30400", 40), "30400");
  EXPECT_EQ(shorten(std::string(41, '9'), 40), std::string(40, '9') + "...");
  EXPECT_EQ(shorten("abcd\xC3\xA0", 5), "abcd...");  // "à" is not split
  EXPECT_EQ(shorten("", 0), "");
}

}  // namespace
}  // namespace compila

namespace compila {
namespace {

// Windows-1252 text of bytes 0x80 to 0xBF (a pound sign, say) is cut at the width, not lost.
TEST(ShortText, ARunOfHighWindows1252BytesIsCutNotDropped) {
  EXPECT_EQ(shorten("ab" + std::string(10, '\xA3'), 6), "ab\xA3\xA3\xA3\xA3...");
  EXPECT_EQ(shorten("ab\xC3\xA8\xC3\xA8", 5), "ab\xC3\xA8...");  // UTF-8 still whole
}

}  // namespace
}  // namespace compila
