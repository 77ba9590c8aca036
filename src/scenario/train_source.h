// The built-in train of the scenario and its writer.
#pragma once

#include "base/file_names.h"
#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

// The embedded train table: the train source text, one line per entry, then the end marker.
BuiltInText treno_text();

// Writes the train source text into the folder of `names`.
void dati_treno(FileSystem& fs, const FileNames& names);

}  // namespace compila
