// The slowdown order for the driver of the scenario.
#pragma once

#include "base/file_names.h"
#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

// The lines of the slowdown order, then the end marker.
BuiltInText slowdown_order_text();

// Writes the slowdown order into the folder of `names`.
void dati_rallentamenti(FileSystem& fs, const FileNames& names);

}  // namespace compila
