// The wide form of a UTF-8 path for the Win32 file calls. A path too long for the plain calls
// (MAX_PATH, 260 characters, and 248 for a folder) is made absolute and given the "\\?\"
// prefix, which lifts the limit on every Windows without a manifest or a registry setting.
#pragma once

#include <string>

namespace compila {

std::wstring win32_path(const std::string& path);

// The same rule on a path already made absolute, so that it can be tested without the
// current folder: "C:\a" stays, a long "C:\a..." becomes "\\?\C:\a...", a long
// "\\server\share\a..." becomes "\\?\UNC\server\share\a...".
std::wstring win32_long_form(const std::wstring& absolute);

}  // namespace compila
