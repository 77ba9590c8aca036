// The few file calls that differ between Windows and the rest. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace compila {

std::FILE* native_open_for_writing(const std::string& path);
// Opens a file for reading without waiting on it (a FIFO or a device put in its place does not
// hang the open), then checks on the open descriptor that it is a regular file of at most
// `limit` bytes before it turns blocking reads back on. Null with `reason` set otherwise.
struct NativeReadFile {
  std::FILE* file = nullptr;
  uint64_t size = 0;
  std::string reason;        // the system's words, or one of the two below
  bool not_regular = false;  // a folder, a FIFO, a device
  bool too_large = false;    // more than `limit` bytes
};
NativeReadFile native_open_for_reading(const std::string& path, uint64_t limit);
// Renames `from` over `to`, replacing it. Empty on success, otherwise the reason.
std::string native_rename_over(const std::string& from, const std::string& to);
// Removes a file; a missing file is no error.
std::string native_remove(const std::string& path);
// The same for a leftover of a killed run, whatever its attributes: on Windows a read-only
// attribute is cleared first.
std::string native_remove_leftover(const std::string& path);
// Makes `to` a second name (a hard link) of the file `from`. Empty on success.
std::string native_link(const std::string& from, const std::string& to);
// A file's identity: device and inode on POSIX, volume and file index on Windows; empty when
// the file is not there.
std::string native_file_identity(const std::string& path);
// Writes a file's buffered bytes and a folder's entries through to the disk.
std::string native_sync(std::FILE* file);
std::string native_sync_folder(const std::string& folder);
// How long a path and its file name are, against the limits of the folder that holds it: in
// bytes on POSIX (pathconf's NAME_MAX and PATH_MAX), in UTF-16 units on Windows (255 for a
// name, 32767 for the whole path in its long form).
struct NativeNameLengths {
  size_t name = 0;
  size_t name_limit = 255;
  size_t path = 0;
  size_t path_limit = 4095;
  bool utf16 = false;  // the lengths count UTF-16 units (Windows), not bytes
};
NativeNameLengths native_name_lengths(const std::string& path);
// Whether new entries can be made in the folder (write and search permission on POSIX).
// Empty when they can, otherwise the reason.
std::string native_folder_writable(const std::string& folder);
// Writes all `size` bytes at byte `offset` of the file, leaving its position alone on POSIX
// (Windows moves it). Empty on success, otherwise the reason.
std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size);
// No write permission bit set (even root is refused), or the read-only attribute on Windows.
bool native_read_only(const std::string& path);
bool native_exists(const std::string& path);
unsigned long native_process_id();
// Eight bytes from the system's random source without opening a device (getrandom on Linux,
// the C runtime's rand_s on Windows); false when the system gives none.
bool native_random(uint64_t& value);
struct NativeFileInfo {
  bool exists = false;
  bool regular = false;
  uint64_t size = 0;
};
NativeFileInfo native_file_info(const std::string& path);
// Makes one folder whose parent exists. Empty on success or when a folder is there already,
// otherwise the reason.
std::string native_make_folder(const std::string& path);
bool native_is_folder(const std::string& path);
// The entry names of a folder, "." and ".." left out, in no particular order. Empty on
// success, otherwise the reason.
std::string native_list_folder(const std::string& path, std::vector<std::string>& names);
// Both exist and are one file: device and inode on POSIX, volume and file index on Windows.
bool native_same_file(const std::string& a, const std::string& b);
// The characters that end a folder's name in a path.
const char* native_separators();
char native_separator();

}  // namespace compila
