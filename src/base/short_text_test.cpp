#include "base/short_text.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(Accorcia, CutsLongTextBetweenCharacters) {
  EXPECT_EQ(accorcia("30400", 40), "30400");
  EXPECT_EQ(accorcia(std::string(41, '9'), 40), std::string(40, '9') + "...");
  EXPECT_EQ(accorcia("abcd\xC3\xA0", 5), "abcd...");  // "à" is not split
  EXPECT_EQ(accorcia("", 0), "");
}

}  // namespace
}  // namespace compila
