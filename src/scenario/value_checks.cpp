/*
 * Judges one record's parsed numbers and raw bytes and returns findings, each tied to the index of
 * a value. The route checks come first and give at most one finding between them: a later one runs
 * only while none is found, and those on the route's end need its length. The slowdown's length
 * and the checks of each single value follow in any case. The station names are the only state
 * kept from one record to the next, so one `ValueChecks` has to see a text's stations in order for
 * a repeated name to be told.
 */
#include "scenario/value_checks.h"

#include <cmath>

#include "base/messages.h"
#include "base/short_text.h"
#include "base/text_encoding.h"
#include "scenario/file_records.h"
#include "scenario/record_meanings.h"

namespace compila {

namespace {

// The margin that the compilation's bound check adds to a record's position (a station
// needs room for its area); beyond it the compilation stops with a status of its own.
constexpr int64_t kMargin = 100;
constexpr int64_t kStationMargin = 800;
// The route cells run this far past the route's end.
constexpr int64_t kRunOut = 7000;

// Beyond these a value is legal but far from what a railway line has.
constexpr int64_t kHighestUsualSpeed = 300;
constexpr int64_t kSteepestUsualGradient = 60;

int64_t rounded_half_even(double value) {
  return static_cast<int64_t>(std::nearbyint(value));
}

Message metres(int64_t value) {
  return say("{1} m", value);
}

// Reads the bytes as Windows-1252, so a name saved in UTF-8 shows as the file would hold it: the
// two bytes of `è` come out as `Ã¨`.
std::string shown_name(std::string_view raw) {
  std::string out = "`";
  out += cp1252_in_utf8(shorten(raw, kEchoedToken));
  out += '`';
  return out;
}

// What a name's bytes become in the file, when they are not plain Windows-1252 characters.
std::optional<ValueFinding> name_bytes(std::string_view raw, size_t value) {
  // The first byte at fault ends the search, so a name gives at most one finding of this sort.
  for (size_t i = 0; i < raw.size();) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    // Tested before the control bytes, since a tab (0x09) is below 0x20 and would get their
    // message instead.
    if (byte == '\t') {
      return ValueFinding{WarningKind::tab, value,
                          say("the name holds a tab, which the file keeps as it is: write a blank"),
                          Severity::error};
    }
    if (byte < 0x20 || byte == 0x7F) {
      return ValueFinding{WarningKind::control_byte, value,
                          say("the name holds a control byte, which the file keeps as it is"),
                          Severity::error};
    }
    if (byte >= 0x80) {
      // `next` is a copy, so `i` still points at this byte when no longer UTF-8 sequence starts
      // here and the Windows-1252 test below has to judge it alone.
      size_t next = i;
      const std::optional<char32_t> cp = decode_utf8(raw, next);
      if (cp && next > i + 1) {
        // Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
        std::string meant = "`";
        // These bytes are UTF-8 already and go in unconverted; `shown_name` converts the same
        // bytes for the other half of the message.
        meant += shorten(raw, kEchoedToken);
        meant += '`';
        return ValueFinding{WarningKind::utf8, value,
                            say("the name {1} is written in UTF-8: the file would hold {2}; save "
                                "the text as Windows-1252",
                                meant, shown_name(raw)),
                            Severity::error};
      }
      if (!char_1252(byte)) {
        return ValueFinding{WarningKind::not_windows_1252, value,
                            say("the name holds a byte that Windows-1252 lacks: the simulator "
                                "cannot show it"),
                            Severity::error};
      }
    }
    ++i;
  }
  return std::nullopt;
}

}  // namespace

// Not repeatable for a station: its name is remembered, so checking the same record twice tells it
// as a repeat of itself.
std::vector<ValueFinding> ValueChecks::check(const ReadRecord& r,
                                             std::optional<int64_t> route_length) {
  std::vector<ValueFinding> out;
  const RecordKind& kind = r.kind;
  const std::string name = record_label(kind);
  // Gives nothing for a text value, a number that did not fit or an index past the end, and the
  // checks below skip such values.
  const auto number = [&](size_t i) { return i < r.numbers.size() ? r.numbers[i] : std::nullopt; };

  // Places before the route's start.
  for (size_t i = 0; i < kind.values.size(); ++i) {
    const std::optional<int64_t> p = number(i);
    if (!kind.values[i].on_route || !p || *p >= 0) continue;
    out.push_back({WarningKind::beyond_route_end, i,
                   say("this {1} at {2} lies before the route's start at 0 m", name, metres(*p)),
                   Severity::error});
    break;
  }

  // Places beyond the route's end. One past the route cells is the compilation's own status.
  if (route_length && out.empty()) {
    // The number of the last cell, run-out included: for a route of 10000 m, 17000 / 50 = 340.
    const int64_t last_cell = rounded_half_even(static_cast<double>(*route_length + kRunOut) / 50);
    for (size_t i = 0; i < kind.values.size(); ++i) {
      const std::optional<int64_t> p = number(i);
      if (!kind.values[i].on_route || !p || *p <= *route_length) continue;
      // Only the record's own position is measured against the cells; another place past the end
      // is told however far it lies.
      if (static_cast<int>(i) == kind.position_value) {
        const int64_t margin = kind.keyword == "stazione" ? kStationMargin : kMargin;
        // With last cell 340, a station at 16200 gives 17000 / 50 = 340 and is told here; at 16250
        // it gives 341 and is left to the compilation's status. The loop goes on, since a later
        // value of the record may still need telling.
        if (rounded_half_even(static_cast<double>(*p + margin) / 50) > last_cell) continue;
      }
      const bool place = static_cast<int>(i) == kind.position_value;
      out.push_back(
          {WarningKind::beyond_route_end, i,
           place ? say("this {1} at {2} lies beyond the route's end at {3}, in the margin that "
                       "the simulator does not drive",
                       name, metres(*p), metres(*route_length))
                 : say("the {1} of this {2}, {3}, lies beyond the route's end at {4}, in the "
                       "margin that the simulator does not drive",
                       value_label(kind, i), name, metres(*p), metres(*route_length)),
           Severity::error});
      break;
    }
    // A curve or a slowdown that starts on the route and runs past its end.
    const bool curve = kind.order == OrderRule::disjoint_curves;
    const bool slowdown = kind.keyword == "rallentamento";
    if (out.empty() && (curve || slowdown)) {
      // The length is the second value of a curve and the third of a slowdown; the start is the
      // first of both.
      const size_t length = curve ? 1 : 2;
      const std::optional<int64_t> start = number(0);
      const std::optional<int64_t> l = number(length);
      // Ending exactly at the route's end is allowed: on 10000 m, a start of 9900 with length 100
      // passes and with 200 is told. A start already past the end does not count as running over
      // it.
      if (start && l && *start <= *route_length && *start + *l > *route_length) {
        out.push_back({WarningKind::beyond_route_end, length,
                       say("this {1} runs from {2} to {3}, beyond the route's end at {4}", name,
                           metres(*start), metres(*start + *l), metres(*route_length)),
                       Severity::error});
      }
    }
  }

  if (kind.keyword == "rallentamento" && number(0) && number(2)) {
    const int64_t x = *number(0);
    const int64_t l = *number(2);
    // Stays empty when the slowdown is sound; the branches go from the most specific reason to the
    // general one, as length 0 also ends in its start cell.
    Message why;
    if (l < 0) {
      why = say("this slowdown ends at {1}, before it starts at {2}: it would have no end",
                metres(x + l), metres(x));
    } else if (l == 0) {
      why =
          say("this slowdown has length 0: its end falls in its start cell, which the start "
              "takes, so it would have no end");
    } else if (cell_of(x + l) == cell_of(x)) {
      // For example, a start at 0 with length 24 ends at 24, and both positions fall in cell 1.
      why =
          say("this slowdown of {1} ends at {2}, in its start cell {3}, which the start takes: "
              "it would have no end; give it at least 50 m",
              metres(l), metres(x + l), cell_of(x));
    }
    if (!why.empty()) out.push_back({WarningKind::slowdown_length, 2, why, Severity::error});
  }

  for (size_t i = 0; i < kind.values.size(); ++i) {
    const ValueSpec& spec = kind.values[i];
    const std::optional<int64_t> v = number(i);
    // A number outside its kind's bounds gets neither the rounding nor the unusual-value warning.
    if (v && *v >= spec.lowest && *v <= spec.highest) {
      if (spec.narrowing == Narrowing::speed_steps && *v % 5 != 0) {
        out.push_back({WarningKind::rounded_value, i,
                       say("{1} km/h is stored in steps of 5 km/h, as {2} km/h", *v,
                           stored_value(spec.narrowing, *v)),
                       Severity::warning});
      }
      // Separate from the rounding test, so 303 km/h gets both warnings, while 300 gets neither.
      if (spec.narrowing == Narrowing::speed_steps && *v > kHighestUsualSpeed) {
        out.push_back(
            {WarningKind::unusual_value, i,
             say("{1} km/h is above {2} km/h, faster than any line allows", *v, kHighestUsualSpeed),
             Severity::warning});
      }
      if (spec.narrowing == Narrowing::gradient &&
          (*v > kSteepestUsualGradient || *v < -kSteepestUsualGradient)) {
        out.push_back({WarningKind::unusual_value, i,
                       say("a gradient of {1} per mille is steeper than {2} per mille, more than "
                           "a railway line climbs",
                           *v, kSteepestUsualGradient),
                       Severity::warning});
      }
    }
    // Numbers are done here; what follows looks at the bytes of text values only.
    if (spec.width != ValueWidth::text || i >= r.raw.size()) continue;
    const std::string_view raw = r.raw[i];
    // Does not end the checks: a name with a bad byte can also be told as a repeat.
    if (std::optional<ValueFinding> bytes = name_bytes(raw, i)) out.push_back(std::move(*bytes));
    if (kind.keyword == "stazione") {
      if (raw.empty()) {
        out.push_back(
            {WarningKind::station_name, i, say("the station has no name"), Severity::warning});
      } else if (const auto [at, added] = station_names_.emplace(std::string(raw), r.line);
                 !added) {
        // `emplace` leaves an existing entry alone, so a third station of the same name still
        // points at the first one's line. Names compare byte by byte, and an empty one never
        // enters the map.
        out.push_back({WarningKind::station_name, i,
                       say("the station on line {1} has the same name {2}: the driver's sheet "
                           "cannot tell them apart",
                           at->second, shown_name(raw)),
                       Severity::warning});
      }
    } else if (raw.empty()) {
      out.push_back(
          {WarningKind::station_name, i, say("the sign has no caption"), Severity::warning});
    }
  }
  return out;
}

}  // namespace compila
