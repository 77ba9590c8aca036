// The line's point objects: speed-limit boards and sign captions, each back at its cell;
// and the cell kinds that no record writes.
#pragma once

#include <cstdint>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

// The lowest entry that a sign's cell names, or 81 when no cell names one.
int64_t first_didascalia(const std::vector<CellaPercorso>& cells);

// Boards from kind 6 cells; captions from kind 14 cells and from the caption entries that no
// cell names any more (a station stop covered them): those are put back on the free stop
// cells `stop_cells`, in order. Kinds that no record writes are reported.
void recover_boards(const ReadFiles& f, int32_t stazioni, const std::vector<int64_t>& stop_cells,
                    RecoveredLine& l, Report& r);

// The first value of a board or the second or third: vas and vad (or vbs and vbd, vcs and
// vcd) with vad a multiple of 5 below 100.
std::pair<int32_t, int32_t> two_fields(int32_t value);

}  // namespace compila
