/*
 * Tells whether a cell index exists and whether its cell can be taken.
 */
#include "compiler/route_tables.h"

namespace compila {

bool cell_exists(const RouteTables& t, int64_t c) {
  return c >= 0 && c < static_cast<int64_t>(t.percorso.size());
}

bool free_cell(const RouteTables& t, int64_t c) {
  // Comes first, so a negative index is never converted to size_t.
  if (!cell_exists(t, c)) return false;
  const uint8_t tipo = t.percorso[static_cast<size_t>(c)].tipo;
  return tipo == cell_kind::free || tipo == cell_kind::montagna_filler;
}

}  // namespace compila
