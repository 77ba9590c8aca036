// What an interruption must not leave behind. While a temporary file is being written its path
// is registered here; SIGINT and SIGTERM remove every registered temporary before the program
// ends with the signal, and SIGXFSZ is ignored so that a write past the file-size limit fails
// with EFBIG and the normal failure path reports it and cleans up. On Windows there are no such
// signals; a leftover of a killed run is removed by the next run that locks the folder.
#pragma once

#include <string>

namespace compila {

// Installs the handlers once for the process; later calls do nothing.
void install_interrupt_cleanup();

// Holds back the catchable signals that end a run (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the
// like; on Windows the console's Ctrl+C, Ctrl+Break and close) for the lifetime of this
// object: one that comes meanwhile takes effect when the object goes. A set of files is
// renamed over its targets under one, so that no such signal ends the run between two renames.
// Objects nest; only the outermost releases.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
};

// Registers a temporary for the lifetime of this object.
class PendingTemporary {
 public:
  explicit PendingTemporary(const std::string& path);
  ~PendingTemporary();
  PendingTemporary(const PendingTemporary&) = delete;
  PendingTemporary& operator=(const PendingTemporary&) = delete;

 private:
  int slot_;
};

}  // namespace compila
