// The built-in line of the scenario and its writer.
#pragma once

#include "base/file_names.h"
#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

// The embedded line table: the line source text, one line per entry, then the end marker.
BuiltInText linea_text();

// Writes the line source text into the folder of `names`.
void dati_linea(FileSystem& fs, const FileNames& names);

}  // namespace compila
