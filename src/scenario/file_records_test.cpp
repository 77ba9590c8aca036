#include "scenario/file_records.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace compila {
namespace {

// The + 1 comes before the rounding: a half goes to the even cell, not to the even quotient.
TEST(CellaDi, RoundsAfterAddingOne) {
  struct Caso {
    int32_t p;
    int32_t cella;
  };
  const Caso casi[] = {{0, 1},   {24, 1},  {25, 2},       {75, 2},  {100, 3},
                       {125, 4}, {175, 4}, {68500, 1371}, {-25, 0}, {-75, 0}};
  for (const Caso& c : casi) EXPECT_EQ(cella_di(c.p), c.cella) << "p = " << c.p;
}

}  // namespace
}  // namespace compila
