// The few file calls that differ between Windows and the rest. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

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
char native_separator();

}  // namespace compila
