// The simulator's three binary files, each one table written whole in little-endian order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "compiler/name_limits.h"
#include "compiler/route_tables.h"
#include "output/geometry_writer.h"  // write_track, the "_linea.dat" file
#include "platform/file_system.h"
#include "scenario/binary_format.h"

namespace compila {

// A `nome` whose byte count does not fit the 16-bit count in front of it.

void write_table(ByteSink& sink, const RouteTables& t);  // ".sim"
void write_route(ByteSink& sink, const RouteTables& t);  // ".dat"

// The paths of the binary files, in the order write_binary_files writes them.
std::vector<std::string> binary_files(const FileNames& names, int32_t crea_tracciato);

// Writes the geometry (only when `crea_tracciato` is not 0), the table and the cells.
void write_binary_files(FileSystem& fs, const FileNames& names, const RouteTables& t);

}  // namespace compila
