// The train sheet for the driver of the scenario.
#pragma once

#include "base/file_names.h"
#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

// The lines of the train sheet, then the end marker.
BuiltInText train_sheet_text();

// Writes the train sheet into the folder of `names`.
void dati_scheda(FileSystem& fs, const FileNames& names);

}  // namespace compila
