#include "platform/win32_path.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32_text.h"

namespace compila {

namespace {

// The longest path that CreateDirectoryW takes without the prefix (room for an 8.3 name).
constexpr size_t kLongestPlainPath = MAX_PATH - 12;

bool starts_with(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::wstring win32_long_form(const std::wstring& absolute) {
  if (absolute.size() < kLongestPlainPath) return absolute;
  // Already in the device or long form: the system takes it as it is.
  if (starts_with(absolute, L"\\\\?\\") || starts_with(absolute, L"\\\\.\\")) return absolute;
  std::wstring path = absolute;
  // The long form is passed to the file system untouched: no '/' is turned into '\' there.
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (starts_with(path, L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
  return L"\\\\?\\" + path;
}

std::wstring win32_path(const std::string& path) {
  const std::wstring wide = widen(path);
  if (wide.size() < kLongestPlainPath) return wide;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;  // the call that uses it reports the fault
  std::wstring absolute(size, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), size, absolute.data(), nullptr);
  if (got == 0 || got >= size) return wide;
  absolute.resize(got);
  return win32_long_form(absolute);
}

}  // namespace compila
