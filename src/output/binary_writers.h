// The simulator's three binary files, each one table written whole in little-endian order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_names.h"
#include "compiler/name_limits.h"
#include "compiler/route_tables.h"
#include "output/geometry_writer.h"  // scrivi_tracciato, the "_linea.dat" file
#include "platform/file_system.h"
#include "scenario/binary_format.h"

namespace compila {

// A `nome` whose byte count does not fit the 16-bit count in front of it.

void scrivi_tabella(ByteSink& sink, const RouteTables& t);   // ".sim"
void scrivi_percorso(ByteSink& sink, const RouteTables& t);  // ".dat"

// The paths of the binary files, in the order scrivi_file_binari writes them.
std::vector<std::string> file_binari(const FileNames& names, int32_t crea_tracciato);

// Writes the geometry (only when `crea_tracciato` is not 0), the table and the cells.
void scrivi_file_binari(FileSystem& fs, const FileNames& names, const RouteTables& t);

}  // namespace compila
