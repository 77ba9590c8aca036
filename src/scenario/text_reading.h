// The strict reading's pass over the records of one text: the same field reader and record
// table as the compilation, with every place where the reader takes something other than what
// the text seems to say told (a keyword that matches no record or stands in the wrong part or
// text, a record short of values or with too many, a record given twice, values out of order
// or beyond the route).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scenario/record_kinds.h"
#include "scenario/strict_listing.h"

namespace compila {

// What the texts hold, as the strict reading counted it.
struct ScenarioSummary {
  std::optional<int64_t> route_length;
  int stations = 0;
  int signals = 0;
  int slowdowns = 0;
};

// A record as the strict reading found it, so that a later check can name its line: its kind,
// the line and columns of its position value (of its keyword when it has none), and that value.
struct ListedRecord {
  const RecordKind* kind = nullptr;
  SourceText text = SourceText::line;
  int line = 0;
  int column = 0;
  int end_column = 0;
  std::optional<int64_t> position;
};

// Reads the records of `text`, the text of `listing`, into `listing`; counts them into
// `summary` (the line text's summary first, then the train text's) and appends every whole
// record to `records`.
void read_records(std::string_view text, StrictListing& listing, ScenarioSummary& summary,
                  std::vector<ListedRecord>& records);

}  // namespace compila
