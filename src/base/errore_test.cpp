/*
 * Checks that errore throws an ErroreStop carrying both the full message and the bare number, and
 * that minimo orders signed 16-bit values.
 */
#include "base/errore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace compila {
namespace {

TEST(Errore, StopsWithTheNumberAfterALeadingBlank) {
  try {
    errore("1251");
    FAIL() << "errore returned";
  } catch (const ErroreStop& e) {
    EXPECT_EQ(std::string(e.what()), " Errore n. 1251");
    EXPECT_EQ(e.number(), "1251");
  }
}

TEST(Minimum, YieldsTheSmallerByASignedComparison) {
  struct Case {
    int16_t x, y, expected;
  };
  // Compared as unsigned, -5 would count as 65531 and 180 would be the smaller; the last case
  // spans the whole int16_t range.
  for (const Case& c : {Case{180, 90, 90}, Case{90, 180, 90}, Case{180, 180, 180},
                        Case{180, -5, -5}, Case{-32768, 32767, -32768}}) {
    EXPECT_EQ(minimo(c.x, c.y), c.expected) << c.x << " " << c.y;
  }
}

}  // namespace
}  // namespace compila
