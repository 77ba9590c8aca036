/*
 * Checks that the error stop carries its number both inside the message and alone, and that the
 * minimum respects signs.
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
    EXPECT_EQ(e.numero(), "1251");
  }
}

TEST(Minimo, YieldsTheSmallerByASignedComparison) {
  struct Caso {
    int16_t x, y, atteso;
  };
  // Read as unsigned, -5 would be 65531 and lose to 180.
  for (const Caso& c : {Caso{180, 90, 90}, Caso{90, 180, 90}, Caso{180, 180, 180},
                        Caso{180, -5, -5}, Caso{-32768, 32767, -32768}}) {
    EXPECT_EQ(minimo(c.x, c.y), c.atteso) << c.x << " " << c.y;
  }
}

}  // namespace
}  // namespace compila
