#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "platform/interrupt_cleanup.h"

namespace compila {

namespace {

// Set while signals are held; a console event that comes then waits for it to be reset. The
// event is handled on a thread of its own, so waiting there holds back nothing else.
std::atomic<int> held_depth{0};
HANDLE released = nullptr;  // a manual-reset event, signalled while nothing is held

BOOL WINAPI hold_console_event(DWORD) {
  if (released != nullptr) WaitForSingleObject(released, INFINITE);
  return FALSE;  // then the next handler, the system's, ends the process
}

}  // namespace

// Windows has no SIGXFSZ, and a console's Ctrl+C ends the program while the temporary is
// still open, when it cannot be deleted; the next run that locks the folder removes it.
void install_interrupt_cleanup() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  released = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  SetConsoleCtrlHandler(hold_console_event, TRUE);
}

HeldSignals::HeldSignals() {
  if (held_depth.fetch_add(1) == 0 && released != nullptr) ResetEvent(released);
}

HeldSignals::~HeldSignals() {
  if (held_depth.fetch_sub(1) == 1 && released != nullptr) SetEvent(released);
}

PendingTemporary::PendingTemporary(const std::string&) : slot_(-1) {}

PendingTemporary::~PendingTemporary() = default;

}  // namespace compila
