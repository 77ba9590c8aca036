#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/console_platform.h"
#include "platform/file_system.h"
#include "platform/win32_text.h"

namespace compila {

std::string executable_folder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got == 0) {
      // Without the program's folder nothing is written, rather than into the current folder.
      throw FileError("", FileMessage{N_("cannot find the program's folder: {1}; nothing was "
                                         "written"),
                                      {win32_error_text(GetLastError())}});
    }
    // A full buffer means the path was cut: try again with more room.
    if (got < buffer.size()) {
      buffer.resize(got);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const size_t separator = buffer.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    throw FileError("", FileMessage{N_("cannot find the program's folder: {1}; nothing was "
                                       "written"),
                                    {narrow(buffer)}});
  }
  return narrow(buffer.substr(0, separator));
}

}  // namespace compila
