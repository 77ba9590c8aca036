// The platform's notice that something in a folder changed (inotify on Linux,
// FindFirstChangeNotification on Windows). A notice only says "look again": the watcher
// reads what it watches itself, so a lost or spurious notice costs a look and nothing else,
// and where the platform gives no notice the caller looks on a timer instead.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace compila {

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;
  // Waits until the platform tells of a change in the folder (a file written, made, renamed
  // or removed, or the folder itself removed or moved) or `timeout` passes; true when told.
  virtual bool wait(std::chrono::milliseconds timeout) = 0;
};

// The folder's change notice; nullptr when the platform cannot give one for it.
std::unique_ptr<FolderWatch> watch_folder(const std::string& folder);

// A stop asked for from outside: Ctrl-C or SIGTERM (the console's close events on Windows).
// Installed once; afterwards such a signal sets the flag instead of ending the program.
void install_stop_request();
bool stop_requested();

}  // namespace compila
