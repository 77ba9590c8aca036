#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

NativeFileInfo native_file_info(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, S_ISREG(st.st_mode), static_cast<uint64_t>(st.st_size)};
}

std::vector<std::string> native_list_folder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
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

}  // namespace compila
