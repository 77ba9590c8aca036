// The train's slowdowns, from their start, end, warning board and approach cells.
#pragma once

#include "inspect/recover_model.h"

namespace compila {

// Each start is paired with the next end after it that holds the same values; a start
// with none is a slowdown too short for the cells to tell its end. Board, approach and end
// cells that no slowdown explains are reported.
void recupera_rallentamenti(const FileLetti& f, TrenoRecuperato& t, Resoconto& r);

}  // namespace compila
