// Writes a built-in text as a file: every entry up to the end marker, each followed by
// CR LF. The file is replaced whole; the end marker itself is never written.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "scenario/embedded_text.h"

namespace compila {

void write_built_in_text(FileSystem& fs, const std::string& path, const BuiltInText& text);

// The bytes that write_built_in_text writes.
std::string text_in_bytes(const BuiltInText& text);

}  // namespace compila
