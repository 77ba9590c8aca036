#include "platform/file_ops.h"

#include <cerrno>
#include <cstring>

#include "platform/file_ops_native.h"
#include "platform/placeholders.h"
#include "platform/temporary_files.h"

namespace compila {

std::string FileOps::create(const std::string& path, std::FILE** file) {
  *file = native_open_for_writing(path);
  if (*file == nullptr) return std::strerror(errno);
  // The sink above buffers already; a second buffer here would split each of its writes in
  // two system calls.
  if (std::setvbuf(*file, nullptr, _IONBF, 0) != 0) {
    std::fclose(*file);
    *file = nullptr;
    return N_("cannot set the file's buffering");
  }
  return {};
}

std::string FileOps::write(std::FILE* file, const char* data, size_t size) {
  if (std::fwrite(data, 1, size, file) != size) return std::strerror(errno);
  return {};
}

std::string FileOps::write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) {
  return native_write_at(file, offset, data, size);
}

std::string FileOps::close(std::FILE* file) {
  if (std::fclose(file) != 0) return std::strerror(errno);
  return {};
}

std::string FileOps::rename_over(const std::string& from, const std::string& to) {
  return native_rename_over(from, to);
}

std::string FileOps::remove(const std::string& path) {
  return native_remove(path);
}

bool FileOps::read_only(const std::string& path) {
  return native_read_only(path);
}

bool FileOps::exists(const std::string& path) {
  return native_exists(path);
}

uint64_t FileOps::random() {
  return temporary_random();
}

std::string FileOps::remove_leftover(const std::string& path) {
  return native_remove_leftover(path);
}

std::string FileOps::link(const std::string& from, const std::string& to) {
  return native_link(from, to);
}

std::string FileOps::identity(const std::string& path) {
  return native_file_identity(path);
}

std::string FileOps::sync(std::FILE* file) {
  return native_sync(file);
}

std::string FileOps::sync_folder(const std::string& folder) {
  return native_sync_folder(folder);
}

}  // namespace compila
