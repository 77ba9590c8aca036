#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#include <cstdint>

#include "platform/placed_thread.h"

namespace compila {

struct PlacedThread::Native {
  HANDLE thread = nullptr;
  bool skip = false;  // set on a thread that could not be placed: it runs nothing

  static DWORD WINAPI entry(LPVOID self) {
    PlacedThread* t = static_cast<PlacedThread*>(self);
    if (!t->native_->skip) t->run();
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
  t->work_ = std::move(work);
  t->native_ = std::make_unique<Native>();
  t->processor_ = chosen;
  // Made suspended and bound before it runs its first instruction.
  t->native_->thread = CreateThread(nullptr, 0, &Native::entry, t.get(), CREATE_SUSPENDED, nullptr);
  if (t->native_->thread == nullptr) return nullptr;
  if (SetThreadAffinityMask(t->native_->thread, DWORD_PTR{1} << chosen) == 0) {
    t->native_->skip = true;
    ResumeThread(t->native_->thread);
    t->wait();
    return nullptr;
  }
  ResumeThread(t->native_->thread);
  return t;
}

void PlacedThread::wait() {
  if (native_->thread == nullptr) return;
  WaitForSingleObject(native_->thread, INFINITE);
  CloseHandle(native_->thread);
  native_->thread = nullptr;
}

PlacedThread::~PlacedThread() {
  wait();
}

}  // namespace compila
