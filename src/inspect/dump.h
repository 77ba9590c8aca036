// Reads the simulator's three binary files back into tables, so that an author can see
// what a compile produced. A file that is not of its kind is refused, never half read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"
#include "output/geometry_stream.h"
#include "platform/file_system.h"
#include "scenario/binary_format.h"

namespace compila {

// A file that does not have the layout of its kind; the message says where it breaks.
using DumpError = BinaryFormatError;

enum class BinaryFile { percorso, tabella, tracciato };

// The kind that a file name's ending names: "_linea.dat", ".sim", ".dat".
std::optional<BinaryFile> binary_file_kind(const std::string& path);

std::vector<CellaPercorso> read_cells(std::string_view bytes);  // ".dat"
// The route cells of a file that a compilation could have written: refused, naming the cell
// and its byte offset, when a cell holds a kind that no compilation writes (a table renamed
// ".dat" reads as cells of such kinds).
std::vector<CellaPercorso> read_compiled_cells(std::string_view bytes);
DecodedTable read_table(std::string_view bytes);  // ".sim"
DecodedTrack read_track(std::string_view bytes);  // "_linea.dat"

// A geometry file read as a stream, with the source that it reads. Reading moves the
// stream's cursors, never the file, so a holder that is const still reads it.
struct StreamedGeometry {
  std::shared_ptr<ByteSource> source;
  std::shared_ptr<GeometryStream> stream;
  GeometryStream& points() const { return *stream; }
};
// Refused as read_track refuses the same bytes.
StreamedGeometry read_geometry(std::shared_ptr<ByteSource> source);
StreamedGeometry read_geometry(std::string bytes);  // bytes held in memory

}  // namespace compila
