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

#include "scenario/diagnostic.h"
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
};

// A warning of the strict reading about `text`: its code is the kind's name.
Diagnostic strict_warning(WarningKind kind, SourceText text, int line, int column, int end_column,
                          std::string field, Message message);

// What the texts hold, as the strict reading counted it.
struct ScenarioSummary {
  std::optional<int64_t> route_length;
  int stations = 0;
  int signals = 0;
  int slowdowns = 0;
};

struct StrictReport {
  std::vector<Diagnostic> warnings;  // line text first, each text in text order
  size_t not_listed = 0;             // warnings beyond the limit per text, counted only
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
