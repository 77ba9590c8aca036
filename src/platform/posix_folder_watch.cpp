#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/folder_watch.h"

#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace compila {

namespace {

#ifdef __linux__
class InotifyWatch : public FolderWatch {
 public:
  explicit InotifyWatch(int fd) : fd_(fd) {}
  ~InotifyWatch() override { ::close(fd_); }
  InotifyWatch(const InotifyWatch&) = delete;
  InotifyWatch& operator=(const InotifyWatch&) = delete;

  bool wait(std::chrono::milliseconds timeout) override {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready <= 0) return false;  // the time passed, or a signal came (a stop, perhaps)
    // What changed is read again by the caller: the events are only drained.
    alignas(inotify_event) char buffer[4096];
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
    return true;
  }

 private:
  int fd_;
};
#endif

std::atomic<bool> stop_flag{false};

extern "C" void ask_to_stop(int) {
  stop_flag.store(true);
}

}  // namespace

std::unique_ptr<FolderWatch> watch_folder(const std::string& folder) {
#ifdef __linux__
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  const uint32_t events = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                          IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
  if (::inotify_add_watch(fd, folder.empty() ? "." : folder.c_str(), events) < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<InotifyWatch>(fd);
#else
  (void)folder;
  return nullptr;
#endif
}

void install_stop_request() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = ask_to_stop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in poll() returns at once, so the stop is seen without delay.
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

bool stop_requested() {
  return stop_flag.load();
}

}  // namespace compila
