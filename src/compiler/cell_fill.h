// The profile values (gradient, speed limit, adhesion) are written by runs of cells: each
// record fills the cells from where the last fill ended up to its own position with the
// value in force before it.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/route_tables.h"

namespace compila {

// What a fill does at a cell it may not write.
enum class FillStop {
  fail,       // a cell beyond the table: the text cannot be compiled (CompileFailure)
  table_end,  // the fill ends quietly at the end of the table
  last_cell,  // the fill ends before the last cell, as a speed record's does
};

// Writes `value` into `field` of cell `next` and advances `next`, until `next` reaches
// `up_to`; one cell at least, even when `next` already is at or past `up_to` (records out of
// order or less than a cell apart). With FillStop::fail, the failure is the message `what`
// (English, translated here) with the cell's number as its "{1}".
void fill_cells(RouteTables& t, uint8_t CellaPercorso::*field, uint8_t value, int64_t& next,
                int64_t up_to, FillStop stop, std::string_view what);

}  // namespace compila
