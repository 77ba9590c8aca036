/*
 * Gives one run at a time exclusive use of a folder through flock on the folder itself, so no lock
 * file is left behind. The lock is tried without blocking and retried until the deadline, then
 * handed over as an object whose destruction releases it. Failures and a timeout are thrown as
 * FileError.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace compila {

namespace {

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : fd_(fd) {}
  ~PosixFolderLock() override { ::close(fd_); }  // closing the descriptor drops the flock

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<FolderLock> lock_native_folder(const std::string& folder,
                                               std::chrono::milliseconds timeout,
                                               const std::function<void()>& on_wait) {
  const std::string shown = folder.empty() ? "." : folder;
  const int fd = ::open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    throw FileError(
        shown, FileMessage{N_("cannot lock the folder '{1}': {2}"), {shown, std::strerror(errno)}});
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool waited = false;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // Copied before close, which may change errno.
      const std::string reason = std::strerror(errno);
      ::close(fd);
      throw FileError(shown, FileMessage{N_("cannot lock the folder '{1}': {2}"), {shown, reason}});
    }
    // Checked only after a failed try, so a timeout of 0 still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      throw FileError(shown, FileMessage{N_("the folder '{1}' is in use by another run of "
                                            "compila_scenario; try again when it has finished"),
                                         {shown}});
    }
    // Called at most once, and not at all when the first try gets the lock.
    if (!waited && on_wait) on_wait();
    waited = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::make_unique<PosixFolderLock>(fd);
}

}  // namespace compila
