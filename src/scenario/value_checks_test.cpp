// The value checks on their own: the cell rule they place a slowdown's ends by, and where a
// place beyond the route's end is theirs to tell and where the compilation's own status is.
#include "scenario/value_checks.h"

#include <gtest/gtest.h>

#include "scenario/file_records.h"

namespace compila {
namespace {

TEST(ValueChecks, CellOfAPositionRoundsHalvesToEven) {
  EXPECT_EQ(cell_of(0), 1);
  EXPECT_EQ(cell_of(24), 1);
  EXPECT_EQ(cell_of(25), 2);  // 1.5 rounds to 2
  EXPECT_EQ(cell_of(75), 2);  // 2.5 rounds to 2
  EXPECT_EQ(cell_of(100), 3);
  EXPECT_EQ(cell_of(5020), 101);
}

std::vector<WarningKind> kinds_of_station_at(int64_t position, int64_t route_length) {
  const RecordKind* station = find_record_kind("stazione");
  std::vector<std::optional<int64_t>> numbers(station->values.size(), 0);
  std::vector<std::string_view> raw(station->values.size(), "0");
  numbers[0] = position;
  numbers[2] = 800;
  numbers.back() = std::nullopt;
  raw.back() = "ALFA";
  ValueChecks checks;
  std::vector<WarningKind> kinds;
  for (const ValueFinding& f : checks.check({*station, 1, numbers, raw}, route_length)) {
    kinds.push_back(f.kind);
  }
  return kinds;
}

TEST(ValueChecks, BeyondTheEndButWithinTheRouteCellsIsTold) {
  using enum WarningKind;
  // 10000 m of route: cells up to 340; a station needs 800 m of them beyond its position.
  EXPECT_EQ(kinds_of_station_at(10000, 10000), std::vector<WarningKind>{});
  EXPECT_EQ(kinds_of_station_at(10050, 10000), std::vector<WarningKind>{beyond_route_end});
  EXPECT_EQ(kinds_of_station_at(16200, 10000), std::vector<WarningKind>{beyond_route_end});
  // Past the route cells the compilation stops with status 15, its own diagnostic.
  EXPECT_EQ(kinds_of_station_at(16250, 10000), std::vector<WarningKind>{});
}

}  // namespace
}  // namespace compila
