#include "inspect/profile_heights.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace compila {
namespace {

// +7 per mille up to 6000 m, then -3 to the route's end at 14990 m, inside cell 299.
ProfileHeights two_gradients() {
  return ProfileHeights({{0, 7}, {6000, -3}}, 14990);
}

// The heights of the plain sum, cell after cell, to the last bit.
struct Expected {
  size_t k;
  double height;
};
const std::vector<Expected> kExpected = {
    {0, 0.0},
    {1, 0.35000000000000003},
    {2, 0.7000000000000001},
    {119, 41.65000000000009},
    {120, 42.00000000000009},
    {121, 41.850000000000094},
    {255, 21.750000000000284},
    {256, 21.600000000000286},
    {257, 21.450000000000287},
    {299, 15.150000000000336},
    {300, 15.030000000000337},  // after the last 40 m
};

TEST(ProfileHeights, SumsEveryCellInOrderWhicheverOrderTheyAreRead) {
  const ProfileHeights heights = two_gradients();
  ASSERT_EQ(heights.size(), 301u);
  for (const Expected& e : kExpected) EXPECT_EQ(heights[e.k], e.height) << "height " << e.k;
  for (auto e = kExpected.rbegin(); e != kExpected.rend(); ++e) {
    EXPECT_EQ(heights[e->k], e->height) << "height " << e->k << ", read backwards";
  }
  // In order, as a page reads them.
  size_t next = 0;
  for (size_t k = 0; k < heights.size(); ++k) {
    const double h = heights[k];
    if (next < kExpected.size() && kExpected[next].k == k) {
      EXPECT_EQ(h, kExpected[next].height) << "height " << k << ", read in order";
      ++next;
    }
  }
  EXPECT_EQ(next, kExpected.size());
  EXPECT_EQ(heights.back(), 15.030000000000337);
}

TEST(ProfileHeights, ARouteOfOneCellAndItsLimits) {
  const ProfileHeights one({{0, -12}}, 20);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0], 0.0);
  EXPECT_EQ(one[1], -0.24);
  EXPECT_THROW(one[2], std::out_of_range);
  EXPECT_EQ(ProfileHeights().size(), 0u);
  EXPECT_THROW(ProfileHeights({{50, 3}}, 100), std::logic_error);
}

}  // namespace
}  // namespace compila
