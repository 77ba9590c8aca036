// The plan-view geometry of a route that never turns, as the line compilation leaves it, for
// the tests of the geometry writer.
#pragma once

#include <cstdint>

#include "compiler/geometry.h"
#include "compiler/route_tables.h"

namespace compila::test {

// A straight geometry of points 0 to l.
inline RouteTables straight_geometry(int32_t l) {
  RouteTables t;
  t.lunghezza_estesa = l;
  new_track(t);
  seed_track(t);
  int32_t i = 2;
  complete_track(t, i);
  return t;
}

}  // namespace compila::test
