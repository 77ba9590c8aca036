/*
 * Decides whether a record whose line holds too few values simply goes on below, and words the
 * diagnostic when the count is wrong. The caller reads the fields first, asks `continues_cleanly`,
 * and hands the same fields to `tell_short_record` if the answer is no; `tell_extra_values` serves
 * the opposite case. Both telling functions also move the reader to the end of the line they
 * stopped in, so that its leftovers are not told again as unknown keywords.
 */
#include "scenario/value_count.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "scenario/field_quoting.h"
#include "scenario/record_meanings.h"
#include "scenario/record_scan.h"

namespace compila {

namespace {

// Only 1 takes the singular; `N_` marks both forms for translation and `say` gets the one chosen.
Message values_text(size_t n) {
  return say(n == 1 ? N_("{1} value") : N_("{1} values"), n);
}

}  // namespace

// `fields` starts at the record's first value, so `read` counts those on the keyword's line too,
// and `on_line` is the index where the checking begins.
bool continues_cleanly(const RecordKind& kind, SourceText which, std::span<const Field> fields,
                       size_t on_line, size_t read) {
  const size_t count = kind.values.size();
  // The count is compared first because it guards the access to the last value's field.
  if (read < count || !fields[count - 1].ends_line) return false;
  for (size_t i = on_line; i < count; ++i) {
    // Keywords are looked for even where a text value is due, so a caption equal to a keyword of
    // the same text is not a clean continuation.
    for (const RecordKind& other : record_kinds()) {
      if (other.text == which && keyword_matches(other, fields[i].raw)) return false;
    }
    const ValueSpec& spec = kind.values[i];
    if (fields[i].raw.empty()) {
      if (!spec.may_be_empty) return false;  // an empty line is no value
    } else if (spec.width != ValueWidth::text && !parse_number(fields[i].raw).whole) {
      return false;
    }
  }
  return true;
}

void tell_short_record(const RecordKind& kind, const Field& keyword, size_t have,
                       std::span<const Field> taken, FieldReader& reader, StrictListing& listing) {
  const SourceText which = listing.text();
  const size_t count = kind.values.size();
  // `taken` is empty when the text ends after the record, and then there is no line to finish.
  if (!taken.empty() && !taken.back().ends_line) reader.skip_rest_of_line();
  // Points into `taken`, which has to outlive the notes written at the end.
  std::vector<std::pair<const Field*, const RecordKind*>> swallowed;
  for (const Field& f : taken) {
    if (f.line == keyword.line || is_separator_field(f.raw)) continue;
    for (const RecordKind& other : record_kinds()) {
      if (other.text == which && keyword_matches(other, f.raw)) {
        swallowed.emplace_back(&f, &other);
        break;
      }
    }
  }
  Message message =
      say("a {1} record has {2}; this line holds {3}", record_label(kind), values_text(count),
          have == 0 ? say("none") : Message::plain(std::to_string(have)));
  if (taken.empty()) {
    message = chained(std::move(message), say(", and the text ends after it"));
  } else {
    // The first field taken fills the value at index `have`: in `curvas4, 5000` one value is
    // present, so the `6000` on the next line is named as the length.
    const Field& first = taken.front();
    message = chained(
        std::move(message),
        say(": the reader takes {1} (line {2}) as its {3}",
            first.raw.empty() ? say("an empty field") : Message::plain(quoted_field(first.raw)),
            first.line, value_label(kind, have)));
    if (swallowed.size() == 1) {
      message = chained(std::move(message),
                        say("; the {1} record on line {2} is lost",
                            record_label(*swallowed[0].second), swallowed[0].first->line));
    } else if (swallowed.size() > 1) {
      message = chained(std::move(message),
                        say("; {1} records are lost, from line {2} to line {3}", swallowed.size(),
                            swallowed.front().first->line, swallowed.back().first->line));
    } else if (!taken.back().ends_line) {
      // A record whose last value ends a line leaves the fields after it as written.
      message = chained(std::move(message), say(", and every later field shifts"));
    }
    // A clock with no values on its line needs 3; if only `13` follows, 1 < 3 and the early end is
    // told. `have` must not exceed `count`, or the unsigned difference wraps.
    if (taken.size() < count - have) {
      message = chained(std::move(message), say("; the text ends before its last value"));
    }
  }
  Diagnostic* d = listing.add(WarningKind::value_count, keyword, tr("keyword"), std::move(message));
  // Each record swallowed is a note at its own place.
  for (const auto& [f, other] : swallowed) {
    // Without a diagnostic from the listing there is nothing to attach the notes to.
    if (d == nullptr) break;
    d->related.push_back(RelatedLocation{
        Location{d->where.file, "", f->line, f->column, std::max(f->end_column, f->column + 1)},
        say("this {1} record is read as values of the {2} on line {3}", record_label(*other),
            record_label(kind), keyword.line)});
  }
}

void tell_extra_values(const RecordKind& kind, const Field& last, FieldReader& reader,
                       StrictListing& listing) {
  const size_t count = kind.values.size();
  const bool text = kind.values[count - 1].width == ValueWidth::text;
  const Field first = text ? reader.next(FieldShape::text) : reader.next(FieldShape::number);
  size_t extra = 1;
  // Counts the extras up to the line's end, or the text's end if no line break follows. It runs
  // for a text value too, where the count goes unused but the reader still has to pass the line.
  for (Field f = first; !f.ends_line && !reader.at_end(); ++extra) {
    f = text ? reader.next(FieldShape::text) : reader.next(FieldShape::number);
  }
  if (text) {
    const std::string what = value_label(kind, count - 1);
    listing.add(WarningKind::value_count, first, field_name(kind, count - 1),
                say("a {1} {2} cannot hold a comma: the reader takes {3} as the {2} and {4} as the "
                    "next keyword",
                    record_label(kind), what, quoted_field(last.raw), quoted_field(first.raw)));
    return;
  }
  // For `aderenza, 0, 100, 7, 8` the kind has 2 values and 2 are extra, so the message says 4.
  listing.add(
      WarningKind::value_count, first, tr("extra value"),
      say("a {1} record has {2}; this line holds {3}: the reader takes {4} as the next keyword",
          record_label(kind), values_text(count), count + extra, quoted_field(first.raw)));
}

}  // namespace compila
