/*
 * Pins the status numbers against a second, literal list, so that renumbering a constant in
 * statuses.h fails here instead of passing unnoticed. One test walks that list and checks number,
 * uniqueness and description; the other two probe numbers that name no status and spell out four
 * descriptions in full. Nothing ties the list to the header, so a new status is covered only once
 * it has its own row in `kNamed`.
 */
#include "base/statuses.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace compila {
namespace {

struct Named {
  int32_t constant;
  int32_t number;  // the number the simulator's authors know the fault by
};

// Every named status of statuses.h, with the number it must keep.
constexpr Named kNamed[] = {
    {status::route_too_long, 1},
    {status::kilometre_reference_not_50, 2},
    {status::repetition_start_not_50, 3},
    {status::repetition_end_not_50, 4},
    {status::repetition_no_code_count, 5},
    {status::caption_cell_taken, 6},
    {status::abbattimento_cell_taken, 7},
    {status::station_position_not_50, 8},
    {status::station_length_not_100, 9},
    {status::too_many_stations, 10},
    {status::signal_point_no_cell, 11},
    {status::slowdown_start_point_no_cell, 12},
    {status::slowdown_point_no_cell, 13},
    {status::beyond_route, 15},
    {status::signal_cell_taken, 16},
    {status::warning_board_cell_taken, 17},
    {status::slowdown_start_cell_taken, 18},
    {status::slowdown_end_cell_taken, 19},
    {status::approach_cell_taken, 20},
    {status::speed_board_cell_taken, 21},
    {status::stations_too_close, 22},
    {status::stop_cell_too_early, 24},
    {status::unreadable, 25},
    {status::too_many_montagna_spans, 26},
    {status::too_many_captions, 27},
    {status::no_line_text, 101},
    {status::no_general_part, 102},
    {status::bad_curve, 103},
    {status::marker_field_taken, 1250},
    {status::code_field_taken, 1251},
};

TEST(Statuses, EveryNamedStatusKeepsItsNumberAndHasOneDescription) {
  // Both sets live across the whole loop: `insert().second` is false on a repeat, so a number or a
  // text shared by two rows fails at the later one.
  std::set<int32_t> numbers;
  std::set<std::string> descriptions;
  for (const Named& n : kNamed) {
    EXPECT_EQ(n.constant, n.number);
    EXPECT_TRUE(numbers.insert(n.constant).second) << "status " << n.number << " named twice";
    const std::string_view text = status_description(n.constant);
    EXPECT_FALSE(text.empty()) << "status " << n.number << " has no description";
    EXPECT_TRUE(descriptions.insert(std::string(text)).second)
        << "status " << n.number << " shares its description";
  }
  // `none` has no row in the table because it must have no description, which the table test would
  // reject.
  EXPECT_EQ(status::none, 0);
}

TEST(Statuses, NumbersThatNameNoStatusHaveNoDescription) {
  // 0 is `status::none`; the others sit in the gaps and at the edges of the numbers in use: 14 and
  // 23 are skipped, 28 and 100 bound the gap after 27, and 1249 and 1252 enclose the error stop's
  // pair.
  for (const int32_t n : {0, -1, 14, 23, 28, 100, 104, 1249, 1252}) {
    EXPECT_EQ(status_description(n), "") << n;
  }
}

TEST(Statuses, DescriptionsReadAsWritten) {
  EXPECT_EQ(status_description(6), "a sign caption's cell is already taken");
  EXPECT_EQ(status_description(12), "no free cell for a point before a slowdown start");
  EXPECT_EQ(status_description(102),
            "the line source text has no \"[generale]\" field before its end");
  EXPECT_EQ(status_description(1251), "a reserved identity-code field is already taken");
}

}  // namespace
}  // namespace compila
