/*
 * Checks the slowdown order by line position. One test compares a two-slowdown order byte for byte
 * with the built-in text; the other empties or refills a copy of the same data and reads chosen
 * rows.
 */
#include "documents/slowdown_order_layout.h"

#include <gtest/gtest.h>

#include "documents/document_files.h"
#include "documents/rallentamenti.h"
#include "scenario/text_writer.h"

namespace compila {
namespace {

// These rows have to agree with what slowdown_order_text() holds, or the byte comparison fails.
const SlowdownOrderData kBuiltIn = {
    "TORVELLANZA MARSEGA",
    "730",
    {{"VESCA DORLINA - TRAVOSENA", "144.900", 50, 300},
     {"VALMERSINO T. - VENTRASCOLA", "155.500", 80, 500}},
};

TEST(SlowdownOrderLayout, TheBuiltInSlowdownsGiveTheBuiltInOrderByteForByte) {
  EXPECT_EQ(document_bytes(slowdown_order_lines(kBuiltIn)), text_in_bytes(slowdown_order_text()));
}

TEST(SlowdownOrderLayout, RowsFillTheTableAndMoreThanOneTableTakeAnotherForm) {
  SlowdownOrderData none = kBuiltIn;
  none.rows.clear();
  const std::vector<std::string> empty = slowdown_order_lines(none);
  ASSERT_EQ(empty.size(), 46u);
  EXPECT_EQ(empty[12], empty[37]);  // no filled row: 26 empty ones
  EXPECT_EQ(empty[12],
            " |   |                            |            |          |         |            |");

  SlowdownOrderData many = kBuiltIn;
  many.rows.clear();
  // One row more than a form holds. Both numbers grow with k, so a misplaced row shows: k = 9
  // gives row 10 with 39 and 1450.
  for (int k = 0; k < 27; ++k) many.rows.push_back({"A - B", "1.050", 30 + k, 1000 + 50 * k});
  const std::vector<std::string> two = slowdown_order_lines(many);
  ASSERT_EQ(two.size(), 92u);
  EXPECT_EQ(two[12],
            " | 1 |A - B                       |  1.050     |    30    |   1000  |            |");
  EXPECT_EQ(two[21],
            " |10 |A - B                       |  1.050     |    39    |   1450  |            |");
  EXPECT_EQ(two[37],
            " |26 |A - B                       |  1.050     |    55    |   2250  |            |");
  EXPECT_EQ(two[46], "");  // the second form starts as the first
  EXPECT_EQ(two[46 + 12],
            " |27 |A - B                       |  1.050     |    56    |   2300  |            |");
  EXPECT_EQ(two[46 + 13], empty[13]);
}

}  // namespace
}  // namespace compila
