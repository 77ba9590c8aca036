/*
 * Waits for changes in one folder, and turns console stop events into a flag that can be polled.
 * watch_folder opens a change handle and gives it to an object that closes it when destroyed; a
 * wait that sees a change rearms the handle before it returns. Windows calls the console handler
 * on a thread of its own, so it shares only an atomic flag with stop_requested.
 */
#include <windows.h>

#include <atomic>

#include "platform/folder_watch.h"
#include "platform/win32_path.h"

namespace compila {

namespace {

class ChangeNotification : public FolderWatch {
 public:
  explicit ChangeNotification(HANDLE h) : h_(h) {}
  ~ChangeNotification() override { FindCloseChangeNotification(h_); }
  ChangeNotification(const ChangeNotification&) = delete;
  ChangeNotification& operator=(const ChangeNotification&) = delete;

  bool wait(std::chrono::milliseconds timeout) override {
    if (WaitForSingleObject(h_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
      return false;
    }
    FindNextChangeNotification(h_);  // arms the notice for the next change
    return true;
  }

 private:
  HANDLE h_;
};

std::atomic<bool> stop_flag{false};

BOOL WINAPI ask_to_stop(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      stop_flag.store(true);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::unique_ptr<FolderWatch> watch_folder(const std::string& folder) {
  const std::wstring wide = win32_path(folder.empty() ? "." : folder);
  const HANDLE h =
      FindFirstChangeNotificationW(wide.c_str(), FALSE,
                                   FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                       FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  // A folder that cannot be watched gives null, so a ChangeNotification made here never holds an
  // invalid handle.
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<ChangeNotification>(h);
}

void install_stop_request() {
  static std::atomic<bool> installed{false};
  // exchange returns the old value, so only the first call adds the handler, even when two threads
  // call at once.
  if (installed.exchange(true)) return;
  SetConsoleCtrlHandler(ask_to_stop, TRUE);
}

bool stop_requested() {
  return stop_flag.load();
}

}  // namespace compila
