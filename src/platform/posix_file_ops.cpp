/*
 * Wraps POSIX file calls behind plain functions that report instead of throwing. Those returning a
 * string give the reason a step failed, taken from errno, and an empty string on success, so
 * callers test with empty(). The queries answer with a bool or a small struct and carry no reason.
 * No state is kept between calls.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_ops_native.h"
#include "platform/file_system.h"
#include "platform/placeholders.h"

namespace compila {

// The "x" makes the open fail when the path already exists, so an existing file is never
// truncated.
std::FILE* native_open_for_writing(const std::string& path) {
  return std::fopen(path.c_str(), "wbx");
}

NativeReadFile native_open_for_reading(const std::string& path, uint64_t limit) {
  NativeReadFile r;
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    r.reason = std::strerror(errno);
    return r;
  }
  // The checks ask the open descriptor, not the path, so they hold for the very file that is read
  // even if the path is renamed meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.not_regular = true;
  } else if (static_cast<uint64_t>(st.st_size) > limit) {
    r.too_large = true;
    r.size = static_cast<uint64_t>(st.st_size);
  } else {
    // Only the opening needed O_NONBLOCK. The current flags are read first so that the others stay
    // set when it is cleared.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      r.reason = std::strerror(errno);
    } else {
      r.size = static_cast<uint64_t>(st.st_size);
      r.file = ::fdopen(fd, "rb");
      if (r.file == nullptr) r.reason = std::strerror(errno);
    }
  }
  // Once fdopen succeeds the stream owns the descriptor and fclose closes it; on every other way
  // here it is still ours to close.
  if (r.file == nullptr) ::close(fd);
  return r;
}

// An existing target is replaced in one step, so other programs see the old file or the new one.
// Both paths must be on the same file system.
std::string native_rename_over(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  return {};
}

std::string native_remove(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

std::string native_remove_leftover(const std::string& path) {
  return native_remove(path);  // a file's mode does not keep it from being unlinked
}

std::string native_link(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  return {};
}

// Device and inode, as in "2049:131", or empty when nothing can be looked up. A rename keeps both
// numbers, so a file can be recognised under its new name. lstat describes a symbolic link itself,
// not what it points to.
std::string native_file_identity(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

std::string native_sync(std::FILE* file) {
  // The order matters: fflush hands the stream's buffer to the kernel, and fsync can only put on
  // disk what the kernel already has.
  if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) return std::strerror(errno);
  return {};
}

std::string native_sync_folder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  const int done = ::fsync(fd);
  // Saved because close may overwrite errno.
  const int saved = errno;
  ::close(fd);
  // A file system that cannot flush a folder (some network ones) keeps its entries anyway.
  if (done != 0 && saved != EINVAL && saved != ENOTSUP) return std::strerror(saved);
  return {};
}

NativeNameLengths native_name_lengths(const std::string& path) {
  NativeNameLengths n;
  const size_t slash = path.rfind('/');
  // "a/b.txt" gives folder "a" and a name of 5 bytes, "/x" keeps "/" as its folder, and "x" is
  // looked up in ".".
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  n.name = slash == std::string::npos ? path.size() : path.size() - slash - 1;
  n.path = path.size();
  errno = 0;
  const long name = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 both for an error and for no limit; either way the field keeps its initial
  // value.
  if (name > 0) n.name_limit = static_cast<size_t>(name);
  const long whole = ::pathconf(folder.c_str(), _PC_PATH_MAX);
  // The limit counts the terminating zero.
  if (whole > 1) n.path_limit = static_cast<size_t>(whole - 1);
  return n;
}

std::string native_folder_writable(const std::string& folder) {
  // Adding or removing entries in a folder takes search permission as well as write permission.
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
    return std::strerror(errno);
  return {};
}

// Writes past the stream's buffer, straight to the descriptor, and leaves the file position alone.
// A short write goes on where it stopped: 10 bytes at offset 100 with 4 taken continue as 6 bytes
// at 104.
std::string native_write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) {
  const int fd = ::fileno(file);
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    // Without this a write that takes nothing would repeat forever.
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
  // True only when no write bit is set for anyone: 0444 is read-only, 0644 is not.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool native_exists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link whose target is missing does not exist here, though
  // native_file_identity still sees it.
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

bool native_random(uint64_t& value) {
  // GRND_NONBLOCK: early in a boot, before the pool is ready, the caller mixes in the clock
  // and the process instead of waiting.
  return ::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value);
}

std::string native_make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return {};
  const int saved = errno;
  // A folder that is already there is a success, also when another process made it first; a plain
  // file of that name is not.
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
  // readdir returns null both at the end and on an error, and only errno tells them apart. Names
  // are appended, so what the caller's vector held stays.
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
  // Inode numbers are unique only within one device, so both must match. Hard links to one file
  // compare as the same.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

const char* native_separators() {
  return "/";
}

char native_separator() {
  return '/';
}

std::string join_path(const std::string& folder, const std::string& name) {
  // Without this an empty folder would turn "a" into "/a", a path from the root.
  if (folder.empty()) return name;
  return folder + native_separator() + name;
}

}  // namespace compila
