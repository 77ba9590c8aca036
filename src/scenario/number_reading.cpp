/*
 * Turns one field of a record into a number and lists what is wrong with it on the way. An empty
 * field ends early with 0. Otherwise the text is parsed and its format judged, then its width, and
 * last its range, so a value too wide for its field never reaches the range message.
 */
#include "scenario/number_reading.h"

#include <limits>
#include <string>

#include "base/messages.h"
#include "scenario/field_quoting.h"
#include "scenario/record_meanings.h"

namespace compila {

bool fits(ValueWidth width, int64_t value) {
  switch (width) {
    case ValueWidth::int32:
      return value >= std::numeric_limits<int32_t>::min() &&
             value <= std::numeric_limits<int32_t>::max();
    case ValueWidth::int16:
      return value >= std::numeric_limits<int16_t>::min() &&
             value <= std::numeric_limits<int16_t>::max();
    case ValueWidth::uint8:
      return value >= 0 && value <= 255;
    case ValueWidth::text:
      break;
  }
  return true;
}

std::optional<int64_t> read_number_value(const RecordKind& kind, size_t i, const Field& f,
                                         StrictListing& listing) {
  const ValueSpec& spec = kind.values[i];
  if (f.raw.empty()) {
    if (!spec.may_be_empty) {
      listing.add(WarningKind::empty_value, f, field_name(kind, i),
                  say("the value is empty: the reader takes 0"));
    }
    return 0;
  }
  const ParsedNumber n = parse_number(f.raw);
  if (!n.whole) {
    std::string cleaned_raw(f.raw);
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and be
    // erased as a control byte.
    std::erase_if(cleaned_raw, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; });
    const ParsedNumber cleaned = parse_number(cleaned_raw);
    // A tab or control byte after the digits changes nothing the reader takes, and the
    // byte is told on its own.
    if (!cleaned.whole || cleaned.value != n.value) {
      // Comparing the values keeps `\t7` a format fault: cleaned it gives 7, but the raw bytes
      // give 0. `7\t` gives 7 both ways and goes to the other branch.
      listing.add(WarningKind::number_format, f, field_name(kind, i),
                  say(n.digits ? N_("{1} is not a whole number: the reader takes {2}")
                               : N_("{1} is not a number: the reader takes {2}"),
                      quoted_field(f.raw), n.value));
    } else {
      const bool tab = f.raw.find('\t') != std::string_view::npos;
      listing.add(
          tab ? WarningKind::tab : WarningKind::control_byte, f, field_name(kind, i),
          say(tab ? N_("a tab follows {1}: the reader takes {1} all the same; write a blank")
                  : N_("a control byte follows {1}: the reader takes {1} all the same"),
              n.value),
          Severity::warning);
    }
  }
  if (n.too_large || !fits(spec.width, n.value)) return std::nullopt;
  // A value that the compilation refuses is told by the compilation alone, once.
  if (spec.narrowing != Narrowing::none && spec.refused_with == 0 && out_of_range(spec, n.value)) {
    listing.add(WarningKind::narrowed_value, f, field_name(kind, i),
                out_of_range_message(spec, n.value));
  }
  // A value outside its range under Narrowing::none is returned without a message: 24 hours fit
  // int16 and come back as 24.
  return n.value;
}

}  // namespace compila
