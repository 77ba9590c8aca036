#include "compiler/cell_fill.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "compiler/compile_failure.h"

namespace compila {

namespace {

// The first cell that a fill may not write.
int64_t end_of_fill(const RouteTables& t, FillStop stop) {
  const auto cells = static_cast<int64_t>(t.percorso.size());
  // numero_celle is the last cell's index, so using it as the exclusive end spares that cell.
  if (stop == FillStop::last_cell) return std::min<int64_t>(t.numero_celle, cells);
  return cells;
}

}  // namespace

void fill_cells(RouteTables& t, uint8_t CellaPercorso::*field, uint8_t value, int64_t& next,
                int64_t up_to, FillStop stop, std::string_view what) {
  const int64_t end = end_of_fill(t, stop);
  // At least one cell, as far as `up_to`; the cells that exist are filled in one tight loop,
  // and the first one missing stops the fill there.
  const int64_t last = next < 0 ? next : std::max(up_to, next + 1);
  const int64_t fine = std::min(last, end);
  for (; next < fine; ++next) t.percorso[static_cast<size_t>(next)].*field = value;
  if (next < 0 || next < last) {
    if (stop != FillStop::fail) return;
    throw CompileFailure(say(what, next));
  }
}

}  // namespace compila
