/*
 * Maps a compile status number to one sentence telling the author of a route text how to correct
 * it. The sentences sit in one constant table in ascending status order; status_help exposes the
 * table as a whole and how_to_mend searches it for one number. Both hand out views into that
 * table, so nothing is allocated or copied. The N_ wrapper leaves the English text as it is, so
 * translation remains to be done where the text is shown.
 */
#include "compiler/status_help.h"

#include <array>

#include "platform/placeholders.h"  // N_

namespace compila {

namespace {

// The size is written out, so a 31st row does not compile until the number is raised, while a
// removed row would leave a blank one with status 0 and no text. The numbers have gaps, for
// example 14 and 23, so a status cannot serve as an index.
constexpr std::array<StatusHelp, 30> kHelp{{
    {1, N_("Give a route length of at most 1000000 m in `lunghezza percorso`.")},
    {2, N_("Make the start and the kilometre offset of every `progressiva chilometrica` record "
           "multiples of 50.")},
    {3, N_("Make the from position of `ripetizione segnali` a multiple of 50.")},
    {4,
     N_("Make the to position of `ripetizione segnali` a multiple of 50 (0 for no repetition).")},
    {5, N_("Write the code count into the keyword: `ripetizione segnali 4 codici` or `ripetizione "
           "segnali 9 codici`.")},
    {6, N_("Move the sign caption to a cell of its own: another caption, a speed-limit board or a "
           "montagna filler already holds its 50 m cell.")},
    {7, N_("Move the abbattimento mark: its cell already holds a signal, a slowdown, a board, a "
           "station stop or another mark.")},
    {8, N_("Put the station at a position that is a multiple of 50.")},
    {9, N_("Give the station a length that is a multiple of 100.")},
    {10, N_("Stations and sign captions share 78 table entries: drop some of them.")},
    {11, N_("Leave one of the two cells (100 m) before the signal free, so that the point before "
            "the slowdown warning board can go there.")},
    {12, N_("Free a cell in each of the three windows before the slowdown start (250 to 350 m, 550 "
            "to 650 m and 900 to 1000 m before it): move signals or marks that fill them.")},
    {13, N_("Free the cells inside the slowdown every 400 m, and one of the two cells before the "
            "first signal after its end: move signals or marks that take them.")},
    {15, N_("Keep every record within the route: its position plus 100 m (a station's plus 800 m) "
            "must not pass the route length plus 7000 m; or lengthen the route.")},
    {16, N_("Move the signal: its cell already holds another object.")},
    {17, N_("Move the slowdown: the cell of its warning board, 1200 m before it, is taken.")},
    {18, N_("Move the slowdown: its start cell is taken.")},
    {19, N_("Change the slowdown's length: its end cell is taken.")},
    {20, N_("Free the four cells before the slowdown's warning board, or set f_ta to 0.")},
    {21, N_("Move the speed-limit board: its cell already holds another object.")},
    {22, N_("Leave at least 350 m between the end of a station area and the start of the next; "
            "keep the stations in position order.")},
    {24, N_("Move the station further along: its area must end beyond 100 m.")},
    {25, N_("Mend the record on the line named: a number out of its field's range, a record cut "
            "short by the end of the text, a record before the route length, or a place beyond the "
            "route. Run `check` for the warnings that point at the cause.")},
    {26, N_("Use at most 80 montagna spans.")},
    {27, N_("Use at most 80 sign captions.")},
    {101, N_("Give the path of an existing line text.")},
    {102, N_("Put a `[generale]` line at the top of the line text.")},
    {103, N_("Write a class digit 1 to 6 into every curve keyword (`curvas4`), and keep the route "
             "within 1000000 m.")},
    {1250,
     N_("Take the object out of route cell 1 (0 to 50 m): the file needs that cell's fields.")},
    {1251,
     N_("Take the object out of route cell 1 (0 to 50 m): the file needs that cell's fields.")},
}};

}  // namespace

// The array has static storage, so the span and the texts in it stay valid for the whole run.
std::span<const StatusHelp> status_help() {
  return kHelp;
}

// Compares row by row and takes the first match, so a second row with the same status would never
// be found.
std::string_view how_to_mend(int32_t status) {
  for (const StatusHelp& h : kHelp) {
    if (h.status == status) return h.mend;
  }
  // Reached for a number without a row, such as 0 or 14; callers can test the result with empty().
  return "";
}

}  // namespace compila
