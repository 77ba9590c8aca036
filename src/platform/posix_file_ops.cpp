#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"

namespace compila {

std::FILE* native_open_for_writing(const std::string& path) {
  return std::fopen(path.c_str(), "wbx");
}

std::FILE* native_open_for_reading(const std::string& path) {
  return std::fopen(path.c_str(), "rb");
}

std::string native_rename_over(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  return {};
}

std::string native_remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

bool native_read_only(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool native_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

unsigned long native_process_id() {
  return static_cast<unsigned long>(::getpid());
}

char native_separator() {
  return '/';
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + native_separator() + name;
}

std::string create_folders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return ec ? ec.message() : std::string();
}

}  // namespace compila
