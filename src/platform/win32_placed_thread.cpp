#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#include <cstdint>

#include "platform/placed_thread.h"

namespace compila {

struct PlacedThread::Native {
  HANDLE thread = nullptr;

  // Takes a share of the work, so that a detached thread keeps it alive. A thread that
  // could not be placed is given an empty work and runs nothing.
  static DWORD WINAPI entry(LPVOID shared) {
    const std::unique_ptr<std::shared_ptr<Work>> work(static_cast<std::shared_ptr<Work>*>(shared));
    if ((*work)->work) (*work)->run();
    return 0;
  }
};

namespace {

constexpr int kMaskBits = static_cast<int>(8 * sizeof(DWORD_PTR));

// The first processor of `allowed` after `here`, going round; -1 when there is none but it.
int other_processor(DWORD_PTR allowed, int here) {
  for (int step = 1; step <= kMaskBits; ++step) {
    const int cpu = (here + step) % kMaskBits;
    if (cpu != here && (allowed >> cpu) & 1) return cpu;
  }
  return -1;
}

}  // namespace

std::unique_ptr<PlacedThread> PlacedThread::start(std::function<void()> work) {
  DWORD_PTR allowed = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) ||
      std::popcount(static_cast<uint64_t>(allowed)) < 2) {
    return nullptr;
  }
  const int chosen =
      other_processor(allowed, static_cast<int>(GetCurrentProcessorNumber() % kMaskBits));
  if (chosen < 0) return nullptr;

  std::unique_ptr<PlacedThread> t(new PlacedThread);
  t->work_ = std::make_shared<Work>();
  t->native_ = std::make_unique<Native>();
  t->processor_ = chosen;
  // Made suspended and bound before it runs its first instruction.
  auto share = std::make_unique<std::shared_ptr<Work>>(t->work_);
  t->native_->thread =
      CreateThread(nullptr, 0, &Native::entry, share.get(), CREATE_SUSPENDED, nullptr);
  if (t->native_->thread == nullptr) return nullptr;
  share.release();  // the thread's now
  if (SetThreadAffinityMask(t->native_->thread, DWORD_PTR{1} << chosen) == 0) {
    ResumeThread(t->native_->thread);  // with no work yet: it ends at once
    t->wait();
    return nullptr;
  }
  t->work_->work = std::move(work);
  ResumeThread(t->native_->thread);
  return t;
}

void PlacedThread::wait() {
  if (native_->thread == nullptr) return;
  WaitForSingleObject(native_->thread, INFINITE);
  CloseHandle(native_->thread);
  native_->thread = nullptr;
}

void PlacedThread::detach() {
  if (native_->thread == nullptr) return;
  CloseHandle(native_->thread);
  native_->thread = nullptr;
}

PlacedThread::~PlacedThread() {
  wait();
}

}  // namespace compila
