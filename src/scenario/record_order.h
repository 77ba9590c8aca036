// The order rules of the records that stand at a route position: a span that ends before it
// starts, a first record that must stand at 0 m, records out of ascending order (and what the
// reader makes of them), and curves that overlap.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"
#include "scenario/strict_listing.h"

namespace compila {

// What the records of one kind read so far leave for the next: the mark it must come after.
struct OrderMark {
  bool seen = false;
  int line = 0;          // of the record that set the mark
  int64_t position = 0;  // the mark: the furthest position a record took effect from
  int64_t end = 0;       // for curves, the furthest end of those read
};

// Checks a record of `kind` with its values (nothing where a value does not fit its field)
// and fields against `mark`, and moves the mark on. `mark.seen` and `mark.line` are the
// caller's to set once the record is read.
void check_order(const RecordKind& kind, OrderMark& mark,
                 std::span<const std::optional<int64_t>> values, std::span<const Field> fields,
                 StrictListing& listing);

}  // namespace compila
