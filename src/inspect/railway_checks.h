// Checks that a compiled route and its timetable can be driven: a limit through a curve above
// the curve's bound, a warning board closer than the braking distance, a timetable that is
// faster than the fastest run or runs backwards, a section at 0 km/h, a limit that changes
// where nothing marks it. Each finding has a code of its own; they are warnings and change
// nothing that is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/railway_model.h"
#include "scenario/diagnostic.h"
#include "scenario/strict_reading.h"

namespace compila {

enum class RailwayCode : uint8_t {
  curve_speed,
  slowdown_warning,
  limit_warning,
  schedule_too_short,
  time_backwards,
  departure_before_clock,
  standstill,
  limit_without_board,
};

// A code's name ("curve-speed") and its page for `explain`.
struct RailwayCheck {
  RailwayCode code;
  std::string_view name;
  std::string_view title;    // what the finding says, in a line
  std::string_view formula;  // the rule, with its figures
  std::string_view example;  // a case with its numbers
  std::string_view mend;     // how to fix it
};
std::span<const RailwayCheck> railway_checks();
const RailwayCheck& railway_check(RailwayCode code);
// The check that `name` names; nothing for a name that is no code.
std::optional<RailwayCode> railway_code_named(std::string_view name);

// Where a finding points in the source texts: the record it names (line 0 when unknown).
struct FindingPlace {
  SourceText text = SourceText::line;
  int line = 0;
  int column = 0;
  int end_column = 0;
};

struct RailwayFinding {
  RailwayCode code;
  int32_t posizione = 0;  // route metre
  FindingPlace place;
  Message message;
};

// Every finding on the route, in route order. `records` (from the strict reading) names the
// source lines; without them the findings carry their metre only.
std::vector<RailwayFinding> railway_findings(const RailwayRoute& r, const FastestRun& run,
                                             std::span<const ListedRecord> records = {});

// The page of `explain CODE`: the rule, an example with its numbers, how to mend it, and the
// figures of the model.
std::string railway_explain(RailwayCode code);

}  // namespace compila
