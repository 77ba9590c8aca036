// The train's slowdowns, from their start, end, warning board and approach cells.
#pragma once

#include <cstdint>
#include <set>

#include "inspect/recover_model.h"

namespace compila {

// Each start is paired with the next end after it that holds the same values; a start
// with none is a slowdown too short for the cells to tell its end. Board, approach and end
// cells that no slowdown explains are reported. A station stop that took the cell of a
// slowdown's warning board or approach cell, and keeps the values the slowdown left there,
// is that slowdown's: its record then stands before the station's (RecoveredTrain::
// slowdowns_after), and the stop cell goes into `coperte`.
void recover_slowdowns(const ReadFiles& f, RecoveredTrain& t, Report& r,
                       std::set<int64_t>* coperte = nullptr);

}  // namespace compila
