/*
 * Looks up the English description of a status number in a table fixed at compile time. The text
 * returned is also the key of its translation, so a caller that wants the user's language passes
 * it through tr. Rewording an entry changes that key, and tr falls back to English until the
 * translation table has the new wording. A limit quoted in a text, such as 78 table entries, is
 * only wording here; the lookup enforces nothing, so a changed limit needs its text changed too.
 */
#include "base/statuses.h"

#include <array>
#include <utility>

#include "platform/placeholders.h"  // N_

namespace compila {

namespace {

// English, as the key of each description's translation (see messages.h).
constexpr std::array<std::pair<int32_t, std::string_view>, 30> kDescriptions{{
    {status::route_too_long, N_("the route length is above 1000000 m")},
    {status::kilometre_reference_not_50,
     N_("a kilometre reference has a start or offset that is not a multiple of 50")},
    {status::repetition_start_not_50,
     N_("the signal repetition starts at a position that is not a multiple of 50")},
    {status::repetition_end_not_50,
     N_("the signal repetition ends at a position that is not a multiple of 50")},
    {status::repetition_no_code_count,
     N_("the signal repetition keyword holds neither \"4\" nor \"9\"")},
    {status::caption_cell_taken, N_("a sign caption's cell is already taken")},
    {status::abbattimento_cell_taken, N_("an abbattimento mark's cell is already taken")},
    {status::station_position_not_50, N_("a station position is not a multiple of 50")},
    {status::station_length_not_100, N_("a station length is not a multiple of 100")},
    {status::too_many_stations, N_("stations and sign captions take more than 78 table entries")},
    {status::signal_point_no_cell,
     N_("a signal before a slowdown warning board has no free cell for its point")},
    {status::slowdown_start_point_no_cell, N_("no free cell for a point before a slowdown start")},
    {status::slowdown_point_no_cell, N_("no free cell for a point inside or after a slowdown")},
    {status::beyond_route, N_("a record lies beyond the end of the route cells")},
    {status::signal_cell_taken, N_("a signal's cell is already taken")},
    {status::warning_board_cell_taken, N_("a slowdown warning board's cell is already taken")},
    {status::slowdown_start_cell_taken, N_("a slowdown start cell is already taken")},
    {status::slowdown_end_cell_taken, N_("a slowdown end cell is already taken")},
    {status::approach_cell_taken, N_("a slowdown approach cell is already taken")},
    {status::speed_board_cell_taken, N_("a speed-limit board's cell is already taken")},
    {status::stations_too_close,
     N_("a station area starts less than 350 m after the end of the previous one")},
    {status::stop_cell_too_early, N_("a station's stop cell would be cell 1 or lower")},
    {status::unreadable,
     N_("the text cannot be read (a number out of range, a record cut short, or a place "
        "beyond the tables)")},
    {status::too_many_montagna_spans, N_("more than 80 montagna spans")},
    {status::too_many_captions, N_("more than 80 sign captions")},
    {status::no_line_text, N_("the line source text does not exist")},
    {status::no_general_part,
     N_("the line source text has no \"[generale]\" field before its end")},
    {status::bad_curve,
     N_("a curve has no class digit 1 to 6, or the geometry exceeds 1000000 points")},
    {status::marker_field_taken, N_("a reserved marker field is already taken")},
    {status::code_field_taken, N_("a reserved identity-code field is already taken")},
}};

}  // namespace

// The view points at constant text, not at a copy, so it stays valid for the whole run and the
// caller frees nothing.
std::string_view status_description(int32_t code) {
  // A plain scan of 30 entries; their order would matter only if two shared a number, when the
  // earlier one would win.
  for (const auto& [number, text] : kDescriptions) {
    if (number == code) return text;
  }
  // An unknown number is not treated as an error: the caller can tell the empty view from a
  // description, since no entry's text is empty.
  return "";
}

}  // namespace compila
