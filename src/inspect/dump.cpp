/*
 * Picks a file's kind from the end of its name and hands bytes to the decoder for that kind. Route
 * cells can be read as they stand or with each cell's kind checked too, and geometry comes back as
 * a stream paired with its source.
 */
#include "inspect/dump.h"

#include "base/messages.h"
#include "inspect/dump_format.h"

namespace compila {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter s.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::optional<BinaryFile> binary_file_kind(const std::string& path) {
  // A name ending in "_linea.dat" also ends in ".dat", so the longer ending is tested first.
  if (ends_with(path, "_linea.dat")) return BinaryFile::tracciato;
  if (ends_with(path, ".sim")) return BinaryFile::tabella;
  if (ends_with(path, ".dat")) return BinaryFile::percorso;
  return std::nullopt;
}

std::vector<CellaPercorso> read_cells(std::string_view bytes) {
  return decode_route(bytes);
}

std::vector<CellaPercorso> read_compiled_cells(std::string_view bytes) {
  std::vector<CellaPercorso> cells = decode_route(bytes);
  for (size_t c = 0; c < cells.size(); ++c) {
    if (cell_kind_name(cells[c].tipo).empty()) {
      throw DumpError(trf("not a route-cell file: {1}",
                          trf("cell {1} at byte {2} holds kind {3}, which no compilation writes", c,
                              c * kCellBytes, cells[c].tipo)));
    }
  }
  return cells;
}

DecodedTable read_table(std::string_view bytes) {
  return decode_table(bytes);
}

DecodedTrack read_track(std::string_view bytes) {
  return decode_track(bytes);
}

StreamedGeometry read_geometry(std::shared_ptr<ByteSource> source) {
  // The stream needs *source, so it is built before the pointer is moved into the result.
  auto stream = std::make_shared<GeometryStream>(*source);
  return {std::move(source), std::move(stream)};
}

StreamedGeometry read_geometry(std::string bytes) {
  return read_geometry(std::make_shared<HeldBytesSource>(std::move(bytes)));
}

}  // namespace compila
