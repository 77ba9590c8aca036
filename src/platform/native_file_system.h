// The real file system. The primitive operations sit behind FileOps so that tests can make
// any one of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"

namespace compila {

// Primitive file operations. Each returns an empty string on success, otherwise the reason.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual std::string create(const std::string& path, std::FILE** file);
  virtual std::string write(std::FILE* file, const char* data, size_t size);
  virtual std::string write_at(std::FILE* file, uint64_t offset, const char* data, size_t size);
  virtual std::string close(std::FILE* file);
  virtual std::string rename_over(const std::string& from, const std::string& to);
  virtual std::string remove(const std::string& path);
  virtual bool read_only(const std::string& path);
  virtual bool exists(const std::string& path);
};

class NativeFileSystem : public FileSystem {
 public:
  NativeFileSystem();
  explicit NativeFileSystem(FileOps& ops) : ops_(&ops) {}

  bool exists(const std::string& path) const override;
  std::string read(const std::string& path) const override;
  void remove(const std::string& path) override;
  void replace(const std::string& path, const std::function<void(ByteSink&)>& produce) override;

 private:
  FileOps* ops_;
};

// The process-wide real file system.
NativeFileSystem& native_file_system();

}  // namespace compila
