/*
 * Carries an exception from the placed thread to its joiner.
 */
#include "platform/placed_thread.h"

#include <utility>

namespace compila {

void PlacedThread::Work::run() noexcept {
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
}

void PlacedThread::join() {
  // Must precede the check: until then the thread may still set error.
  wait();
  if (work_->error) std::rethrow_exception(std::exchange(work_->error, nullptr));
}

}  // namespace compila
