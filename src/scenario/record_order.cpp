/*
 * Compares one record at a time with the mark left by earlier records of its kind, and lists a
 * warning for a broken order rule, in some cases with what the reader then makes of the record.
 * The caller passes the records in text order and sets the mark's line and seen flag after each
 * call. Only the mark's position and end move here, and neither goes back once a record has been
 * seen.
 */
#include "scenario/record_order.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "scenario/record_meanings.h"

namespace compila {

namespace {

Message metres(int64_t value) {
  return say("{1} m", value);
}

}  // namespace

void check_order(const RecordKind& kind, OrderMark& mark,
                 std::span<const std::optional<int64_t>> values, std::span<const Field> fields,
                 StrictListing& listing) {
  // Tested before the early return below, so a span kind without an order rule is still checked.
  if (kind.span && values[0] && values[1] && *values[1] < *values[0]) {
    listing.add(WarningKind::order, fields[1], field_name(kind, 1),
                say("the span ends at {1}, before it starts at {2}", metres(*values[1]),
                    metres(*values[0])));
  }
  if (kind.position_value < 0 || kind.order == OrderRule::none) return;
  const auto at = static_cast<size_t>(kind.position_value);
  // Without a position there is nothing to compare, and the mark stays as it was.
  if (!values[at]) return;
  const int64_t p = *values[at];
  const Field& f = fields[at];
  // Named only for a warning: most records are in order.
  const auto field = [&] { return field_name(kind, at); };
  // The length of a curve, when the record has one.
  const int64_t length = values.size() > 1 ? values[1].value_or(0) : 0;
  if (!mark.seen) {
    if (kind.order == OrderRule::ascending_from_zero && p != 0) {
      listing.add(WarningKind::order, f, field(),
                  say("the first {1} record stands at {2}; it must stand at 0 m, as nothing sets "
                      "the value before it",
                      record_label(kind), metres(p)));
    }
  } else if (p <= mark.position) {
    Message message =
        say("this {1} at {2} does not come after the one on line {3} at {4}; {1} records "
            "must stand in ascending position order",
            record_label(kind), metres(p), mark.line, metres(mark.position));
    if (kind.order == OrderRule::disjoint_curves) {
      // A curve of 200 m from 900 m ends at 1100 m: if the mark's end is 1100 m or more nothing of
      // it is left, if it is 1000 m the last 100 m remain.
      if (p + length <= mark.end) {
        message = chained(std::move(message), say(": the reader drops it"));
      } else {
        message = chained(std::move(message),
                          say(": only its part after {1} is turned", metres(mark.end)));
      }
    } else if (kind.position_value == 0 && kind.values.size() == 2) {
      message = chained(std::move(message),
                        say(": the reader applies it from {1} on", metres(mark.position + 50)));
    }
    listing.add(WarningKind::order, f, field(), std::move(message));
  } else if (kind.order == OrderRule::disjoint_curves && p < mark.end) {
    listing.add(WarningKind::order, f, field(),
                say("this curve starts at {1}, inside the curve on line {2} ({3} to {4}); only "
                    "its part after {4} is turned",
                    metres(p), mark.line, metres(mark.position), metres(mark.end)));
  }
  // A record out of order takes effect after the one before it, which stays the mark.
  if (p > mark.position || !mark.seen) mark.position = p;
  // The furthest end counts, not the latest: after a curve from 1000 to 1800 m, one from 1200 to
  // 1300 m leaves the end at 1800 m.
  if (kind.order == OrderRule::disjoint_curves) mark.end = std::max(mark.end, p + length);
}

}  // namespace compila
