// The general entries of the table (route length, kilometre references, backgrounds,
// signal repetition, cars, braked weight, sand, clock) and the three profiles of the route
// cells (gradient, speed limit, adhesion), as the records that give them.
#pragma once

#include <cstdint>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

// The route length that `numero_celle` cells are made for: the one the entry holds when it
// agrees, otherwise the shortest length that gives that many cells.
int32_t length_from_cells(int32_t length, int64_t numero_celle);

void recover_general(const ReadFiles& f, RecoveredLine& l, RecoveredTrain& t, Report& r);

// A record at 0 and one at each cell where the value changes; `valore` turns a cell byte
// into the record value that compiles back to it. Every cell can be given: the last cells,
// which the fill at the end of the text leaves alone, by records at 50 m after the others,
// each of which writes one cell where the fill stands.
enum class Profile { pendenza, velocita, aderenza };
std::vector<ProfileRecord> recover_profile(const std::vector<CellaPercorso>& cells, Profile p);

}  // namespace compila
