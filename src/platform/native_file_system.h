// The real file system. The primitive operations sit behind FileOps so that tests can make
// any one of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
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
  // Removes a leftover of a killed run, whatever its attributes.
  virtual std::string remove_leftover(const std::string& path);
  virtual bool read_only(const std::string& path);
  virtual bool exists(const std::string& path);
  // The random part of a temporary's name.
  virtual uint64_t random();
  // A second name (hard link) `to` of the file `from`.
  virtual std::string link(const std::string& from, const std::string& to);
  // The file's identity (see native_file_identity); empty when it is not there.
  virtual std::string identity(const std::string& path);
  // Writes a file's bytes, or a folder's entries, through to the disk.
  virtual std::string sync(std::FILE* file);
  virtual std::string sync_folder(const std::string& folder);
};

class NativeFileSystem : public FileSystem {
 public:
  NativeFileSystem();
  explicit NativeFileSystem(FileOps& ops) : ops_(&ops) {}

  bool exists(const std::string& path) const override;
  std::string read(const std::string& path) const override;
  std::unique_ptr<ByteSource> open_input(const std::string& path) const override;
  void remove(const std::string& path) override;
  void replace(const std::string& path, const std::function<void(ByteSink&)>& produce) override;
  void replace_set(const std::vector<Replacement>& files) override;
  std::unique_ptr<FolderLock> lock_folder(const std::string& folder,
                                          std::chrono::milliseconds timeout,
                                          const std::function<void()>& on_wait) override;
  void make_folder(const std::string& path) override;
  bool is_folder(const std::string& path) const override;
  std::vector<std::string> list_folder(const std::string& path) const override;
  bool same_file(const std::string& a, const std::string& b) const override;
  std::optional<std::string> pending_replacement(const std::string& folder) const override;

 private:
  class Temporary;
  // Why `path` cannot be replaced, or nothing: its name, its kind, its folder, read-only.
  std::optional<FileError> unreplaceable(const std::string& path) const;
  // Renames the written temporaries over their targets as one set (see replace_set).
  void commit(std::vector<std::unique_ptr<Temporary>>& temporaries,
              const std::vector<Replacement>& files);
  FileOps* ops_;
};

// The process-wide real file system.
NativeFileSystem& native_file_system();

}  // namespace compila
