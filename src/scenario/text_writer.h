// Writes a built-in text as a file: every entry up to the end marker, each followed by
// CR LF. The file is replaced whole; the end marker itself is never written.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

void scrivi_testo(FileSystem& fs, const std::string& path, const TestoIncorporato& testo);

// The bytes that scrivi_testo writes.
std::string testo_in_byte(const TestoIncorporato& testo);

}  // namespace compila
