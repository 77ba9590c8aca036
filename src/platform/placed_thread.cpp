#include "platform/placed_thread.h"

#include <utility>

namespace compila {

void PlacedThread::run() noexcept {
  try {
    work_();
  } catch (...) {
    error_ = std::current_exception();
  }
}

void PlacedThread::join() {
  wait();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace compila
