// The driver documents of any scenario, drawn from its compiled tables (or the tables decoded
// from its three binary files) and, for the notes, from its train text.
//
// The train sheet lists, in route order: every station, with its time as the timetable gives
// it (the first timed station's departure, the last one's arrival, the departure at a stop
// between them, the passing time at a station where the train does not stop); every
// protection signal, a signal whose opening is delayed (`tempo`), as "Seg.Prot." and the next
// station's name; every speed-limit board that takes effect (a board with stripes announces
// the one after it and has no row of its own) as "Cartello Indicatore", with the train's limit
// in force there, the board's second speed as the running speed and its first as the third
// speed; and every other change of the train's limit, named by its progressive ("Km 165+300").
// What stands at one place shares one row. The slowdown order lists each slowdown with the
// stations around its start, its kilometre post, speed and length. The notes are the lines
// before "[generale]" in the train text, where the author describes the scenario.
#pragma once

#include <string_view>

#include "compiler/route_tables.h"
#include "documents/document_data.h"

namespace compila {

// The documents' data; `train_text` is the train source text (empty when the scenario comes
// from binary files, which keep no notes).
DriverDocumentsData driver_documents_data(const RouteTables& t, std::string_view train_text);

// "13.41", and "13.41+" from 30 seconds on: the sheet's form of a time of day in seconds.
std::string sheet_time(int32_t seconds);

// The lines before the first one that holds "[generale]" (letter case ignored), without the
// empty lines around them and the blanks that end them; none when there is no such line.
std::vector<std::string> preamble_lines(std::string_view train_text);

}  // namespace compila
