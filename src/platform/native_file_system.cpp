#include "platform/native_file_system.h"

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
      : ops_(ops), file_(file), path_(path) {}
  void write(std::string_view bytes) override {
    // A writer that hands over large blocks already made them the size a write wants:
    // copying them into the buffer would only cost a pass over the bytes.
    if (bytes.size() >= kCapacity / 2) {
      flush();
      put(bytes.data(), bytes.size());
      return;
    }
    if (buffer_.size() + bytes.size() > kCapacity) flush();
    // Only a sink that buffers anything holds a buffer.
    if (buffer_.capacity() == 0) buffer_.reserve(kCapacity);
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void flush() {
    if (!buffer_.empty()) put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  bool writes_at_offsets() const override { return true; }
  void write_at(uint64_t offset, std::string_view bytes) override {
    flush();
    std::string reason = ops_.write_at(file_, offset, bytes.data(), bytes.size());
    if (!reason.empty()) throw FileError(path_, "cannot write '" + path_ + "': " + reason);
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
  if (!reason.empty()) throw FileError(path, "cannot create '" + path + "': " + reason);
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

NativeFileSystem& native_file_system() {
  static NativeFileSystem fs;
  return fs;
}

}  // namespace compila
