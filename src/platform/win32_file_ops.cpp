// rand_s (the system's RtlGenRandom behind the C runtime) is declared only on request.
#define _CRT_RAND_S
#include <stdlib.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"
#include "platform/placeholders.h"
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

NativeReadFile native_open_for_reading(const std::string& path, uint64_t limit) {
  NativeReadFile r;
  const HANDLE handle = CreateFileW(win32_path(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // A folder opened without the backup flag is refused as a folder, not as a denial.
    if (code == ERROR_ACCESS_DENIED && native_is_folder(path)) {
      r.not_regular = true;
    } else {
      r.reason = win32_error_text(code);
    }
    return r;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  // A console, a printer port or a pipe in the file's place is no file to read.
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    r.not_regular = true;
  } else if (!GetFileSizeEx(handle, &size)) {
    r.reason = win32_error_text(GetLastError());
  } else if (static_cast<uint64_t>(size.QuadPart) > limit) {
    r.too_large = true;
    r.size = static_cast<uint64_t>(size.QuadPart);
  } else {
    r.size = static_cast<uint64_t>(size.QuadPart);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd >= 0) {
      r.file = _fdopen(fd, "rb");
      if (r.file == nullptr) {
        r.reason = N_("cannot open the file as a stream");
        _close(fd);  // closes the handle too
      }
      return r;
    }
    r.reason = N_("cannot open the file as a stream");
  }
  CloseHandle(handle);
  return r;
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

std::string native_remove_leftover(const std::string& path) {
  const std::wstring wide = win32_path(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // A read-only file is not deleted until the attribute is gone.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  return native_remove(path);
}

std::string native_link(const std::string& from, const std::string& to) {
  if (!CreateHardLinkW(win32_path(to).c_str(), win32_path(from).c_str(), nullptr)) {
    return win32_error_text(GetLastError());
  }
  return {};
}

std::string native_sync(std::FILE* file) {
  if (std::fflush(file) != 0) return N_("cannot flush the file");
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return N_("the file has no handle");
  if (!FlushFileBuffers(handle)) return win32_error_text(GetLastError());
  return {};
}

// NTFS writes its folder entries through its own journal; a folder has nothing to flush.
std::string native_sync_folder(const std::string&) {
  return {};
}

NativeNameLengths native_name_lengths(const std::string& path) {
  NativeNameLengths n;
  const size_t cut = path.find_last_of("\\/");
  n.name = widen(cut == std::string::npos ? path : path.substr(cut + 1)).size();
  // The whole path as the system sees it: made absolute, in its long form when it is long.
  std::wstring full = win32_path(path);
  if (full.rfind(L"\\\\?\\", 0) != 0) {
    const DWORD size = GetFullPathNameW(full.c_str(), 0, nullptr, nullptr);
    if (size > 0) {
      std::wstring absolute(size, L'\0');
      const DWORD got = GetFullPathNameW(full.c_str(), size, absolute.data(), nullptr);
      if (got > 0 && got < size) full = win32_long_form(absolute.substr(0, got));
    }
  }
  n.path = full.size();
  n.path_limit = 32767 - 1;  // UTF-16 units, the terminating zero aside
  n.utf16 = true;
  return n;
}

std::string native_folder_writable(const std::string&) {
  return {};  // the attributes of a Windows folder do not keep files from being made in it
}

std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return N_("the file has no handle");
  while (size > 0) {
    // The offset goes in the OVERLAPPED structure; on a handle opened for ordinary
    // (synchronous) writes the call still completes before it returns.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD piece = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, data, piece, &written, &at)) return win32_error_text(GetLastError());
    if (written == 0) return N_("the file takes no more bytes");
    data += written;
    size -= written;
    offset += written;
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

NativeFileInfo native_file_info(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(win32_path(path).c_str(), GetFileExInfoStandard, &data)) return {};
  const bool regular =
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  return {true, regular, (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

unsigned long native_process_id() {
  return static_cast<unsigned long>(GetCurrentProcessId());
}

bool native_random(uint64_t& value) {
  unsigned int high = 0;
  unsigned int low = 0;
  if (rand_s(&high) != 0 || rand_s(&low) != 0) return false;
  value = (static_cast<uint64_t>(high) << 32) | low;
  return true;
}

std::string native_make_folder(const std::string& path) {
  if (CreateDirectoryW(win32_path(path).c_str(), nullptr)) return {};
  const DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS && native_is_folder(path)) return {};
  return win32_error_text(code);
}

bool native_is_folder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(win32_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string native_list_folder(const std::string& path, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(win32_path(path + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root has no "." entry, so an empty one matches nothing.
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND ? std::string() : win32_error_text(code);
  }
  do {
    const std::string name = narrow(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  const DWORD code = GetLastError();
  FindClose(search);
  return code == ERROR_NO_MORE_FILES ? std::string() : win32_error_text(code);
}

namespace {

// The volume and the file index of an existing file or folder.
bool file_identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // No access asked for, and every sharing mode allowed, so that an open file is no obstacle;
  // the backup flag lets a folder be opened too.
  const HANDLE file = CreateFileW(win32_path(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

std::string native_file_identity(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!file_identity(path, info)) return {};
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) +
         ":" + std::to_string(info.nFileIndexLow);
}

bool native_same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia;
  BY_HANDLE_FILE_INFORMATION ib;
  if (!file_identity(a, ia) || !file_identity(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

const char* native_separators() {
  return "\\/";
}

char native_separator() {
  return '\\';
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + native_separator() + name;
}

}  // namespace compila
