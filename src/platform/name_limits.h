// What no command may name as a file it writes, on any system: a name that Windows, where the
// simulator reads the files, keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, whatever the letter case and the extension), and a file name or a whole path longer
// than the folder that would hold it allows (pathconf's limits on POSIX; 255 UTF-16 units
// for a name and 32767 for a path on Windows).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace compila {

// The device name that `name` (one component of a path) stands for on Windows, or nothing.
std::optional<std::string> reserved_device(std::string_view name);

// Why no file can be made at `path`, as a message with its values; nothing when one can. The
// device names are looked for in the file's name, and on Windows in its folders too.
std::optional<FileMessage> name_refusal(const std::string& path);

}  // namespace compila
