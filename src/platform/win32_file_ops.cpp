#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"
#include "platform/win32_text.h"

namespace compila {

std::FILE* native_open_for_writing(const std::string& path) {
  // The C runtime's "x" mode is not known to every msvcrt, so exclusive creation goes
  // through _wopen and the descriptor is then wrapped in a stream.
  const int fd =
      _wopen(widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _wfdopen(fd, L"wb");
  if (file == nullptr) {
    const int saved = errno;
    _close(fd);
    errno = saved;
  }
  return file;
}

std::FILE* native_open_for_reading(const std::string& path) {
  return _wfopen(widen(path).c_str(), L"rb");
}

std::string native_rename_over(const std::string& from, const std::string& to) {
  if (!MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return win32_error_text(GetLastError());
  }
  return {};
}

std::string native_remove(const std::string& path) {
  if (!DeleteFileW(widen(path).c_str())) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
      return win32_error_text(code);
    }
  }
  return {};
}

bool native_read_only(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool native_exists(const std::string& path) {
  return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

NativeFileInfo native_file_info(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) return {};
  const bool regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  return {true, regular, (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

std::vector<std::string> native_list_folder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const std::string pattern = folder.empty() ? std::string("*") : folder + "\\*";
  HANDLE search = FindFirstFileW(widen(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(narrow(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

unsigned long native_process_id() {
  return static_cast<unsigned long>(GetCurrentProcessId());
}

char native_separator() {
  return '\\';
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + native_separator() + name;
}

}  // namespace compila
