#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/interrupt_cleanup.h"

namespace compila {

namespace {

// A signal handler can reach nothing but static storage, so the registered paths live in a
// fixed table of plain bytes; a slot is published by its flag after its path is in place.
constexpr int kSlots = 8;
constexpr size_t kPathBytes = 4096;
char paths[kSlots][kPathBytes];
std::atomic<bool> in_use[kSlots];

extern "C" void remove_temporaries_and_end(int signal_number) {
  for (int i = 0; i < kSlots; ++i) {
    if (in_use[i].load()) ::unlink(paths[i]);
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

void install_interrupt_cleanup() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = remove_temporaries_and_end;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
  ::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// The signals that end a process and that a process may catch or hold back.
sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                SIGVTALRM, SIGPROF}) {
    sigaddset(&set, s);
  }
  return set;
}

// Per thread, as the signal mask is.
thread_local int held_depth = 0;
thread_local sigset_t mask_before;

}  // namespace

HeldSignals::HeldSignals() {
  if (held_depth++ > 0) return;
  const sigset_t set = ending_signals();
  ::pthread_sigmask(SIG_BLOCK, &set, &mask_before);
}

HeldSignals::~HeldSignals() {
  if (--held_depth > 0) return;
  // A signal that came meanwhile is delivered here, once the set is whole.
  ::pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
}

PendingTemporary::PendingTemporary(const std::string& path) : slot_(-1) {
  if (path.size() >= kPathBytes) return;
  // The program writes from one thread; the handler reads a slot only once its flag is set,
  // and the flag is set after the path is in place.
  for (int i = 0; i < kSlots; ++i) {
    if (in_use[i].load()) continue;
    std::memcpy(paths[i], path.c_str(), path.size() + 1);
    in_use[i].store(true);
    slot_ = i;
    return;
  }
}

PendingTemporary::~PendingTemporary() {
  if (slot_ >= 0) in_use[slot_].store(false);
}

}  // namespace compila
