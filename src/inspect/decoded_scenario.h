// The three binary files of a scenario as read back by the tools that show or check it: the
// names, the route cells and the table decoded whole, and the geometry file read as a track
// in stretches, never held as a table of its points.
#pragma once

#include <memory>

#include "compiler/route_tables.h"
#include "inspect/file_track.h"

namespace compila {

struct DecodedScenario {
  // The names, the cells and the table. A file holds points, not the steps that computed
  // them, so the geometry plan stays empty.
  RouteTables tables;
  std::shared_ptr<const FileTrack> geometry;  // the whole geometry file, already checked
};

}  // namespace compila
