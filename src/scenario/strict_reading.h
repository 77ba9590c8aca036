// A second, strict reading of the line and train source texts, beside the reader that the
// compilation uses. The format is lenient by design (an unknown keyword is skipped, a field
// that is not a number reads as 0, a missing value shifts every later field); this reading
// knows every record kind with its value count, widths, ranges and ordering rules, and tells
// the author, as warnings, wherever the compilation would read something other than what the
// text seems to say. It never changes what the compilation reads or writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/record_kinds.h"

namespace compila {

enum class WarningKind : uint8_t {
  unknown_keyword,   // matches no record; with the nearest keyword as a suggestion
  other_text,        // a record of the other text
  misplaced_record,  // a general record outside the general part, or a route record in it
  repeated_record,   // a general value given twice
  value_count,       // fewer or more values on the line than the record has
  number_format,     // a number field that is not an optional minus sign and digits
  narrowed_value,    // a value that the file cannot hold as written
  order,             // positions out of order, overlapping curves, a span ending before it starts
  tab,               // a tab, which the reader does not take as a blank
  control_byte,      // a control byte other than the line ends
  not_windows_1252,  // a byte that Windows-1252 lacks
  utf8,              // a valid multi-byte UTF-8 sequence
  empty_text,        // nothing in the text
  binary_text,       // NUL bytes
  missing_record,    // no [generale], no station, no route length
  same_file,         // the same file given as both texts
  railway,           // the route or the timetable cannot be driven as written; see `code`
};

struct Warning {
  WarningKind kind;
  SourceText text;
  int line = 0;        // 1-based; 0 when the warning concerns the whole text
  int column = 0;      // 1-based byte column of the first byte concerned; 0 with line 0
  int end_column = 0;  // the column just past the last byte concerned
  std::string field;   // "keyword", "station value 6, extension flag"; "" when none
  std::string message;
  // A railway warning's own code ("curve-speed"), the route metre it concerns and the
  // kilometric progressive there; empty for the warnings of the strict reading.
  std::string code{};
  std::optional<int32_t> position{};
  std::string progressive{};
};

// What the texts hold, as the strict reading counted it.
struct ScenarioSummary {
  std::optional<int64_t> route_length;
  int stations = 0;
  int signals = 0;
  int slowdowns = 0;
};

// A record as the strict reading found it, so that a later check can name its line: its kind,
// the line and columns of its position value (of its keyword when it has none), and that value.
struct ReadRecord {
  const RecordKind* kind = nullptr;
  SourceText text = SourceText::line;
  int line = 0;
  int column = 0;
  int end_column = 0;
  std::optional<int64_t> position;
};

struct StrictReport {
  std::vector<Warning> warnings;    // line text first, each text in text order
  std::vector<ReadRecord> records;  // every whole record, line text first, in text order
  size_t not_listed = 0;            // warnings beyond the limit per text, counted only
  ScenarioSummary summary;

  size_t warning_count() const { return warnings.size() + not_listed; }
};

// At most this many warnings are listed per text; the rest are only counted.
inline constexpr size_t kWarningsListedPerText = 100;

// Reads both texts strictly. `same_file` tells that both names lead to one file; the train
// text is then not read a second time.
StrictReport strict_reading(std::string_view line_text, std::string_view train_text,
                            bool same_file);

// "unknown-keyword", "value-count", ...: the name of the warning kind in diagnostics.
std::string_view warning_kind_name(WarningKind kind);

}  // namespace compila
