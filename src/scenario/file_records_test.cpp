/*
 * Pins cell numbers and the one-byte gradient and speed encodings at the inputs where rounding or
 * the cut to 8 bits decides the result, and checks that the decoders return the original values.
 */
#include "scenario/file_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace compila {
namespace {

// The + 1 comes before the rounding: a half goes to the even cell, not to the even quotient.
TEST(CellOf, RoundsAfterAddingOne) {
  struct Case {
    int32_t p;
    int32_t cell;
  };
  // After the + 1, 125 is 3.5 and 175 is 4.5, so both land on the even cell 4.
  const Case cases[] = {{0, 1},   {24, 1},  {25, 2},       {75, 2},  {100, 3},
                        {125, 4}, {175, 4}, {68500, 1371}, {-25, 0}, {-75, 0}};
  for (const Case& c : cases) EXPECT_EQ(cell_of(c.p), c.cell) << "p = " << c.p;
}

TEST(FileRecords, GradientAndSpeedBytes) {
  struct Gradient {
    int64_t gradient;
    uint8_t byte;
  };
  // The encoder wraps instead of clamping: 156 + 100 is 256, whose low 8 bits are 0, the same byte
  // as for -100.
  for (const Gradient& p : std::vector<Gradient>{
           {6, 106}, {0, 100}, {-10, 90}, {-100, 0}, {155, 255}, {156, 0}, {-101, 255}}) {
    EXPECT_EQ(encode_gradient(p.gradient), p.byte) << p.gradient;
  }
  EXPECT_EQ(gradient_of(106), 6);
  EXPECT_EQ(gradient_of(0), -100);
  EXPECT_EQ(gradient_of(255), 155);

  struct Speed {
    int32_t km_h;
    uint8_t byte;
  };
  // 12 / 5 is 2.4 and 13 / 5 is 2.6, hence steps 2 and 3; 1280 is step 256 and wraps to 0.
  for (const Speed& v :
       std::vector<Speed>{{160, 32}, {100, 20}, {0, 0}, {12, 2}, {13, 3}, {1275, 255}, {1280, 0}}) {
    EXPECT_EQ(encode_speed(v.km_h), v.byte) << v.km_h;
  }
  EXPECT_EQ(kmh_of(32), 160);
  EXPECT_EQ(kmh_of(255), 1275);
}

}  // namespace
}  // namespace compila
