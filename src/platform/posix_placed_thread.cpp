#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include "platform/placed_thread.h"

namespace compila {

struct PlacedThread::Native {
  pthread_t thread{};
  bool running = false;

  // Takes a share of the work, so that a detached thread keeps it alive.
  static void* entry(void* shared) {
    const std::unique_ptr<std::shared_ptr<Work>> work(static_cast<std::shared_ptr<Work>*>(shared));
    (*work)->run();
    return nullptr;
  }
};

namespace {

// The first processor of `allowed` after `here`, going round; -1 when there is none but it.
int other_processor(const cpu_set_t& allowed, int here) {
  const int from = here < 0 ? 0 : here;
  for (int step = 1; step <= CPU_SETSIZE; ++step) {
    const int cpu = (from + step) % CPU_SETSIZE;
    if (cpu != here && CPU_ISSET(cpu, &allowed)) return cpu;
  }
  return -1;
}

}  // namespace

std::unique_ptr<PlacedThread> PlacedThread::start(std::function<void()> work) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
    return nullptr;
  }
  const int chosen = other_processor(allowed, ::sched_getcpu());
  if (chosen < 0) return nullptr;

  std::unique_ptr<PlacedThread> t(new PlacedThread);
  t->work_ = std::make_shared<Work>();
  t->work_->work = std::move(work);
  t->native_ = std::make_unique<Native>();
  t->processor_ = chosen;

  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return nullptr;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(chosen, &one);
  // Bound on the attribute, so the thread is born on its processor.
  int failed = ::pthread_attr_setaffinity_np(&attr, sizeof one, &one);
  if (failed == 0) {
    // The new thread inherits the mask in force at its creation: every signal held.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    auto share = std::make_unique<std::shared_ptr<Work>>(t->work_);
    failed = ::pthread_create(&t->native_->thread, &attr, &Native::entry, share.get());
    if (failed == 0) share.release();  // the thread's now
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  ::pthread_attr_destroy(&attr);
  if (failed != 0) return nullptr;
  t->native_->running = true;
  return t;
}

void PlacedThread::wait() {
  if (!native_->running) return;
  ::pthread_join(native_->thread, nullptr);
  native_->running = false;
}

void PlacedThread::detach() {
  if (!native_->running) return;
  ::pthread_detach(native_->thread);
  native_->running = false;
}

PlacedThread::~PlacedThread() {
  wait();
}

}  // namespace compila
