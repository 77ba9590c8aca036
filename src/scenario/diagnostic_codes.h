// The codes of the strict reading's diagnostics, one table: each code with its severity (an
// error where the text does not say what the author meant or the files would not hold what
// it says, a warning where it is legal but likely unintended), a
// line that names the mistake, and the page that `explain CODE` prints (what the reader does
// and how to mend it). The table also says which codes concern which record kinds, for the
// format reference.
#pragma once

#include <cstdint>
#include <span>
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
  missing_record,    // no [generale], no route length
  same_file,         // the same file given as both texts
  letter_case,       // a general keyword whose letter case the reader tells apart
  beyond_route_end,  // a position past the route's end
  slowdown_length,   // a slowdown whose length is not positive or that ends on no cell
  empty_value,       // an empty number field, read as 0
  rounded_value,     // a value rounded on its way into its byte
  unusual_value,     // a value far outside what a line usually holds
  station_name,      // an empty or a repeated station name, an empty caption
  no_station,        // a train text without a station
};

struct DiagnosticCode {
  WarningKind kind;
  std::string_view name;  // "value-count": printed after each diagnostic, taken by explain
  Severity severity;
  const char* summary;  // one line, translated
  const char* page;     // what the reader does and how to mend it, translated
};

std::span<const DiagnosticCode> diagnostic_codes();
const DiagnosticCode& diagnostic_code(WarningKind kind);
// The code named `name`, or nothing.
const DiagnosticCode* find_diagnostic_code(std::string_view name);

// The codes that a record of `kind` can raise beyond those of every record, in table order.
std::vector<WarningKind> codes_of_record(const RecordKind& kind);
// The codes that any record can raise (a keyword, its value count, its numbers).
std::vector<WarningKind> codes_of_every_record();

}  // namespace compila
