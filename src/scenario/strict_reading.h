// A second, strict reading of the line and train source texts, beside the reader that the
// compilation uses. The format is lenient by design (an unknown keyword is skipped, a field
// that is not a number reads as 0, a missing value shifts every later field); this reading
// knows every record kind with its value count, widths, ranges and ordering rules, and tells
// the author wherever the compilation would read something other than what the
// text seems to say: an error where the text does not say what the author meant or the files
// would not hold what it says, a warning where it is legal but likely unintended. It never
// changes what the compilation reads or writes. This unit reads both texts and lists each one's
// diagnostics, bytes and records together, in text order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/strict_listing.h"
#include "scenario/text_reading.h"

namespace compila {

struct StrictReport {
  std::vector<Diagnostic> warnings;   // line text first, each text in text order
  std::vector<ListedRecord> records;  // every whole record, line text first, in text order
  size_t not_listed = 0;              // diagnostics beyond the limit per text, counted only
  size_t not_listed_errors = 0;       // the errors among them
  ScenarioSummary summary;

  size_t warning_count() const { return warnings.size() + not_listed; }
  // The diagnostics of `severity`, listed or not.
  size_t count(Severity severity) const;
};

// Reads both texts strictly. `same_file` tells that both names lead to one file; the train
// text is then not read a second time.
StrictReport strict_reading(std::string_view line_text, std::string_view train_text,
                            bool same_file);

}  // namespace compila
