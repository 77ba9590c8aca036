// A record with fewer or more values than its kind has, as the reader takes it. A record may go
// on on the next line: the reader takes its values wherever they stand, and that is what the
// author meant when the lines after it hold just its values. Otherwise the record is short: it
// takes the missing values from the fields after it, and a record whose keyword is among them
// is swallowed; the rest of the last line taken holds values that the reader takes as keywords
// matching nothing, one consequence of this fault, not told again. A record with more values
// than its kind has leaves the next one to be taken as a keyword.
#pragma once

#include <cstddef>
#include <span>

#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"
#include "scenario/strict_listing.h"

namespace compila {

// Whether a record of `kind` in the text `which` whose first `on_line` values stand on its
// keyword's line goes on cleanly in the `read` fields after: each a whole number (or a text),
// none a keyword, none empty unless it may be, the last one ending its line.
bool continues_cleanly(const RecordKind& kind, SourceText which, std::span<const Field> fields,
                       size_t on_line, size_t read);

// Tells a record of `kind` that holds `have` values on its keyword's line and takes `taken`
// from the fields after it (fewer when the text ends), with a note at every record swallowed;
// `reader` passes over the rest of the last line taken.
void tell_short_record(const RecordKind& kind, const Field& keyword, size_t have,
                       std::span<const Field> taken, FieldReader& reader, StrictListing& listing);

// Tells the values after the last one of a record, `last`, up to the end of its line, which
// `reader` reads.
void tell_extra_values(const RecordKind& kind, const Field& last, FieldReader& reader,
                       StrictListing& listing);

}  // namespace compila
