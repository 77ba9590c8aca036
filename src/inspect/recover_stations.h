// The stations of the table, as station records: every stored value, and a length and an
// extension flag that give the same station area, stop cell and approach marks.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

struct RecoveredStations {
  int32_t number = 0;               // entries 1 to numero are stations
  std::vector<int64_t> stop_cells;  // the stop cells, free for a caption that one covers
};

// Entries below `first_didascalia` (the lowest entry a sign names) may be stations. A stop
// cell that still holds the second to fourth values of an object the station covered gets
// a speed-limit board record that leaves them there.
// A stop cell in `coperte` covers a slowdown's cell, which gave its values.
RecoveredStations recover_stations(const ReadFiles& f, int64_t first_didascalia, RecoveredTrain& t,
                                   RecoveredLine& l, Report& r,
                                   const std::set<int64_t>& coperte = {});

// Why a station name or caption cannot stand in a text field, or "" when it can.
std::string unwritable_text(const std::string& text);

}  // namespace compila
