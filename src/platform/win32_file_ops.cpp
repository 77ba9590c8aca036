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

std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return "the file has no handle";
  while (size > 0) {
    // The offset goes in the OVERLAPPED structure; on a handle opened for ordinary
    // (synchronous) writes the call still completes before it returns.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, data, piece, &written, &at)) return win32_error_text(GetLastError());
    if (written == 0) return "the file takes no more bytes";
    data += written;
    size -= written;
    offset += written;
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
