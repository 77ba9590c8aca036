// The notes for the driver of the scenario.
#pragma once

#include "base/file_names.h"
#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

// The lines of the notes, then the end marker.
BuiltInText notes_text();

// Writes the notes into the folder of `names`.
void dati_note(FileSystem& fs, const FileNames& names);

}  // namespace compila
