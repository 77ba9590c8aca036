// The few file calls that differ between Windows and the rest. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace compila {

std::FILE* native_open_for_writing(const std::string& path);
std::FILE* native_open_for_reading(const std::string& path);
// Renames `from` over `to`, replacing it. Empty on success, otherwise the reason.
std::string native_rename_over(const std::string& from, const std::string& to);
std::string native_remove(const std::string& path);
// Writes all `size` bytes at byte `offset` of the file, leaving its position alone on POSIX
// (Windows moves it). Empty on success, otherwise the reason.
std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size);
// No write permission bit set (even root is refused), or the read-only attribute on Windows.
bool native_read_only(const std::string& path);
bool native_exists(const std::string& path);
unsigned long native_process_id();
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
