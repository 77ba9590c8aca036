// The compile step: prepares the tables, compiles the source texts, finishes the cells,
// stamps the identity fields and writes the binary files.
#pragma once

#include <cstdint>

#include "base/file_names.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "platform/file_system.h"

namespace compila {

// Everything but the writing: clear the table, compile, finish, stamp (may raise ErroreStop).
void compila_scenario(RouteTables& t, int32_t j, SourceTexts& sources);

// compila_scenario, then the binary files.
void memorizza_percorso(RouteTables& t, int32_t j, SourceTexts& sources, FileSystem& fs,
                        const FileNames& names);

}  // namespace compila
