// A geometry file made from a table of points written as they stand, read back as the tools
// read one, for the tests of what is drawn or modelled from a decoded scenario.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "inspect/file_track.h"
#include "output/geometry_writer.h"
#include "platform/file_system.h"

namespace compila::test {

// The bytes of the geometry file that holds `punti`.
inline std::string geometry_file(const std::vector<PuntoTracciato>& punti) {
  StringSink sink;
  write_geometry_points(sink, punti);
  return std::move(sink.bytes);
}

// That file read back as a track, walked up to point `last`.
inline std::shared_ptr<const FileTrack> track_of(const std::vector<PuntoTracciato>& punti,
                                                 int32_t last) {
  return std::make_shared<const FileTrack>(std::make_shared<HeldBytesSource>(geometry_file(punti)),
                                           last);
}

}  // namespace compila::test
