// The compile statuses: the numbers that `codice_errore` records for a fault in the
// scenario, and the two numbers of the error stop. Each number is named once here and
// described once in statuses.cpp; nothing else writes them as bare numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace compila {

namespace status {

// No fault recorded.
inline constexpr int32_t none = 0;

// Line compilation.
inline constexpr int32_t route_too_long = 1;
inline constexpr int32_t repetition_start_not_50 = 3;
inline constexpr int32_t repetition_end_not_50 = 4;
inline constexpr int32_t repetition_no_code_count = 5;
inline constexpr int32_t caption_cell_taken = 6;
inline constexpr int32_t beyond_route = 15;  // also the train compilation
inline constexpr int32_t too_many_captions = 27;
inline constexpr int32_t no_line_text = 101;
inline constexpr int32_t no_general_part = 102;
inline constexpr int32_t bad_curve = 103;

// Train compilation.
inline constexpr int32_t kilometre_reference_not_50 = 2;
inline constexpr int32_t abbattimento_cell_taken = 7;
inline constexpr int32_t station_position_not_50 = 8;
inline constexpr int32_t station_length_not_100 = 9;
inline constexpr int32_t too_many_stations = 10;
inline constexpr int32_t stations_too_close = 22;
inline constexpr int32_t stop_cell_too_early = 24;

// Either compilation: a text that cannot be read.
inline constexpr int32_t unreadable = 25;

// Entry stores.
inline constexpr int32_t signal_cell_taken = 16;
inline constexpr int32_t warning_board_cell_taken = 17;
inline constexpr int32_t slowdown_start_cell_taken = 18;
inline constexpr int32_t slowdown_end_cell_taken = 19;
inline constexpr int32_t approach_cell_taken = 20;
inline constexpr int32_t speed_board_cell_taken = 21;
inline constexpr int32_t too_many_montagna_spans = 26;

// Finishing pass.
inline constexpr int32_t signal_point_no_cell = 11;
inline constexpr int32_t slowdown_start_point_no_cell = 12;
inline constexpr int32_t slowdown_point_no_cell = 13;

// The error stop, when a reserved field to be stamped is already taken.
inline constexpr int32_t marker_field_taken = 1250;
inline constexpr int32_t code_field_taken = 1251;

}  // namespace status

// What status `codice` means, in a few words ("" for a number that names no status).
std::string_view status_description(int32_t code);

}  // namespace compila
