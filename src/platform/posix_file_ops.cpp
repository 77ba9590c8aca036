#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"
#include "platform/placeholders.h"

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

std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) {
  const int fd = ::fileno(file);
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    if (written == 0) return N_("the file takes no more bytes");
    data += written;
    size -= static_cast<size_t>(written);
    offset += static_cast<uint64_t>(written);
  }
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

unsigned long native_process_id() {
  return static_cast<unsigned long>(::getpid());
}

std::string native_make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return {};
  const int saved = errno;
  if (saved == EEXIST && native_is_folder(path)) return {};
  return std::strerror(saved);
}

bool native_is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string native_list_folder(const std::string& path, std::vector<std::string>& names) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return std::strerror(errno);
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int saved = errno;
  ::closedir(folder);
  return saved != 0 ? std::strerror(saved) : std::string();
}

bool native_same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

const char* native_separators() {
  return "/";
}

char native_separator() {
  return '/';
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + native_separator() + name;
}

}  // namespace compila
