// A number value of a record as the strict reading takes it: what the reader makes of an empty
// field, of digits followed by other bytes or of no digits at all, and whether the value fits
// its field and its range. Each such fault is told once, at the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"
#include "scenario/strict_listing.h"

namespace compila {

// Whether `value` fits a field of `width` (a text value fits any).
bool fits(ValueWidth width, int64_t value);

// Value `i` of `kind`, read from `f`: the value the reader takes, or nothing when it does not
// fit its field (the compilation then stops with a status of its own). A value narrowed
// into the file is told here; one that the compilation refuses is told by the compilation.
std::optional<int64_t> read_number_value(const RecordKind& kind, size_t i, const Field& f,
                                         StrictListing& listing);

}  // namespace compila
