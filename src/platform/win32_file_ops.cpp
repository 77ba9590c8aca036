#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace compila {

std::FILE* native_open_for_writing(const std::string& path) {
  // The C runtime's "x" mode is not known to every msvcrt, so exclusive creation goes
  // through _wopen and the descriptor is then wrapped in a stream.
  const int fd = _wopen(win32_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                        _S_IREAD | _S_IWRITE);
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
  return _wfopen(win32_path(path).c_str(), L"rb");
}

std::string native_rename_over(const std::string& from, const std::string& to) {
  if (!MoveFileExW(win32_path(from).c_str(), win32_path(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return win32_error_text(GetLastError());
  }
  return {};
}

std::string native_remove(const std::string& path) {
  if (!DeleteFileW(win32_path(path).c_str())) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
      return win32_error_text(code);
    }
  }
  return {};
}

bool native_read_only(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(win32_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool native_exists(const std::string& path) {
  return GetFileAttributesW(win32_path(path).c_str()) != INVALID_FILE_ATTRIBUTES;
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

std::string create_folders(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty()) return {};
  const DWORD attributes = GetFileAttributesW(win32_path(folder).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
    return win32_error_text(ERROR_ALREADY_EXISTS);
  }
  // The folders above first, down to a drive ("C:"), a share or the long-path prefix.
  const size_t cut = folder.find_last_of("\\/");
  if (cut != std::string::npos && cut >= 3) {
    const std::string parent = folder.substr(0, cut);
    if (parent.back() != ':' && parent.back() != '?' &&
        GetFileAttributesW(win32_path(parent).c_str()) == INVALID_FILE_ATTRIBUTES) {
      std::string reason = create_folders(parent);
      if (!reason.empty()) return reason;
    }
  }
  if (!CreateDirectoryW(win32_path(folder).c_str(), nullptr)) {
    const DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS) return win32_error_text(code);
  }
  return {};
}

}  // namespace compila
