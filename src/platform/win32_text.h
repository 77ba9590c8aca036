// Paths and messages are UTF-8 inside the program; the Win32 calls want UTF-16.
#pragma once

#include <string>

namespace compila {

std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);
// The system's own text for a Win32 error code, without the trailing line break.
std::string win32_error_text(unsigned long code);

}  // namespace compila
