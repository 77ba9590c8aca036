#include "platform/native_file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file_ops_native.h"

namespace compila {

namespace {

FileOps& default_ops() {
  static FileOps ops;
  return ops;
}

// Buffers writes so that a large table goes to the file in a few big writes.
class BufferedFileSink : public ByteSink {
 public:
  BufferedFileSink(FileOps& ops, std::FILE* file, const std::string& path)
      : ops_(ops), file_(file), path_(path) {
    buffer_.reserve(kCapacity);
  }
  void write(std::string_view bytes) override {
    // A writer that hands over large blocks already made them the size a write wants:
    // copying them into the buffer would only cost a pass over the bytes.
    if (bytes.size() >= kCapacity / 2) {
      flush();
      put(bytes.data(), bytes.size());
      return;
    }
    if (buffer_.size() + bytes.size() > kCapacity) flush();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void flush() {
    if (!buffer_.empty()) put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  static constexpr size_t kCapacity = 1 << 16;
  void put(const char* data, size_t size) {
    std::string reason = ops_.write(file_, data, size);
    if (!reason.empty()) throw FileError(path_, "cannot write '" + path_ + "': " + reason);
  }
  FileOps& ops_;
  std::FILE* file_;
  const std::string& path_;
  std::vector<char> buffer_;
};

std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(native_process_id()) + "-" +
         std::to_string(counter.fetch_add(1));
}

// Makes `path` after whichever folders above it are missing. The system is asked for the
// folder itself whenever its parent exists, so that a file in the way is told in its words.
std::string make_folders(const std::string& path) {
  if (path.empty()) return std::strerror(EINVAL);
  if (native_is_folder(path)) return {};
  const size_t end = path.find_last_not_of(native_separators());
  if (end == std::string::npos) return native_make_folder(path);
  const std::string folder = path.substr(0, end + 1);
  const size_t cut = folder.find_last_of(native_separators());
  if (cut != std::string::npos && cut > 0) {
    const std::string parent = folder.substr(0, cut);
    if (!native_exists(parent)) {
      std::string reason = make_folders(parent);
      if (!reason.empty()) return reason;
    }
  }
  return native_make_folder(folder);
}

}  // namespace

std::string FileOps::create(const std::string& path, std::FILE** file) {
  *file = native_open_for_writing(path);
  if (*file == nullptr) return std::strerror(errno);
  // The sink above buffers already; a second buffer here would split each of its writes in
  // two system calls.
  if (std::setvbuf(*file, nullptr, _IONBF, 0) != 0) {
    std::fclose(*file);
    *file = nullptr;
    return "cannot set the file's buffering";
  }
  return {};
}

std::string FileOps::write(std::FILE* file, const char* data, size_t size) {
  if (std::fwrite(data, 1, size, file) != size) return std::strerror(errno);
  return {};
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

NativeFileSystem::NativeFileSystem() : ops_(&default_ops()) {}

bool NativeFileSystem::exists(const std::string& path) const {
  return ops_->exists(path);
}

std::string NativeFileSystem::read(const std::string& path) const {
  std::FILE* file = native_open_for_reading(path);
  if (file == nullptr) {
    throw FileError(path, "cannot read '" + path + "': " + std::strerror(errno));
  }
  std::string content;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw FileError(path, "cannot read '" + path + "': read error");
  return content;
}

void NativeFileSystem::remove(const std::string& path) {
  if (!ops_->exists(path)) return;
  if (ops_->read_only(path)) {
    throw FileError(path, "cannot delete '" + path + "': the file is read-only");
  }
  std::string reason = ops_->remove(path);
  if (!reason.empty()) throw FileError(path, "cannot delete '" + path + "': " + reason);
}

void NativeFileSystem::replace(const std::string& path,
                               const std::function<void(ByteSink&)>& produce) {
  if (ops_->exists(path) && ops_->read_only(path)) {
    throw FileError(path, "cannot replace '" + path + "': the file is read-only");
  }
  const std::string temporary = temporary_name(path);
  std::FILE* file = nullptr;
  std::string reason = ops_->create(temporary, &file);
  if (!reason.empty()) {
    // A create can fail after making the file (its stream not set up); the name is this
    // process's own, so whatever lies there now is ours to remove.
    ops_->remove(temporary);
    throw FileError(path, "cannot create '" + path + "': " + reason);
  }
  try {
    BufferedFileSink sink(*ops_, file, path);
    produce(sink);
    sink.flush();
  } catch (...) {
    ops_->close(file);
    ops_->remove(temporary);
    throw;
  }
  reason = ops_->close(file);
  if (!reason.empty()) {
    ops_->remove(temporary);
    throw FileError(path, "cannot write '" + path + "': " + reason);
  }
  reason = ops_->rename_over(temporary, path);
  if (!reason.empty()) {
    ops_->remove(temporary);
    throw FileError(path, "cannot replace '" + path + "': " + reason);
  }
}

void NativeFileSystem::make_folder(const std::string& path) {
  const std::string reason = make_folders(path);
  if (!reason.empty()) {
    throw FileError(path, "cannot create the folder '" + path + "': " + reason, reason);
  }
}

bool NativeFileSystem::is_folder(const std::string& path) const {
  return native_is_folder(path);
}

std::vector<std::string> NativeFileSystem::list_folder(const std::string& path) const {
  std::vector<std::string> names;
  const std::string reason = native_list_folder(path, names);
  if (!reason.empty()) {
    throw FileError(path, "cannot list the folder '" + path + "': " + reason, reason);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool NativeFileSystem::same_file(const std::string& a, const std::string& b) const {
  return native_same_file(a, b);
}

NativeFileSystem& native_file_system() {
  static NativeFileSystem fs;
  return fs;
}

}  // namespace compila
