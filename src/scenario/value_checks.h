// What the strict reading checks in the values of one record once they are read: places
// beyond the route's end, a slowdown without an end cell, a speed rounded into its byte,
// values far beyond what a line holds, and names (empty, repeated, or with bytes that the
// file would keep as something else).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/record_kinds.h"

namespace compila {

struct ValueFinding {
  WarningKind kind;
  size_t value;  // the index of the value the finding points at
  Message message;
  Severity severity;
};

// One record's values as the reader takes them: `numbers[i]` for a number that fits its
// field (nothing for a text value or one that does not fit), `raw[i]` every value's bytes.
struct ReadRecord {
  const RecordKind& kind;
  int line;
  std::span<const std::optional<int64_t>> numbers;
  std::span<const std::string_view> raw;
};

class ValueChecks {
 public:
  // Checks one record; `route_length` is the line text's, when it gives one.
  std::vector<ValueFinding> check(const ReadRecord& r, std::optional<int64_t> route_length);

 private:
  std::map<std::string, int> station_names_;  // each name and the line that first gave it
};

}  // namespace compila
