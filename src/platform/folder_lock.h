// One run at a time per folder. A run that writes into a folder holds the folder's lock for
// the whole run: on POSIX an exclusive flock on the folder's own descriptor, on Windows a
// named mutex made from the folder's full path. Nothing is written into the folder for it, and
// the lock goes with the process however it ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace compila {

class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// Takes the lock of `folder`, waiting while another run holds it: `on_wait` is called once
// when the wait begins, and past `timeout` a FileError says that the folder is busy.
std::unique_ptr<FolderLock> lock_native_folder(const std::string& folder,
                                               std::chrono::milliseconds timeout,
                                               const std::function<void()>& on_wait);

}  // namespace compila
