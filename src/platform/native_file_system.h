// The real file system. The primitive operations sit behind FileOps so that tests can make
// any one of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_ops.h"
#include "platform/file_system.h"

namespace compila {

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
