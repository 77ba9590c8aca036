#include "platform/placed_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#endif

namespace compila {
namespace {

// The processors the calling thread may run on, and a way to narrow them for one test.
#ifdef _WIN32
std::vector<int> allowed_processors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
  std::vector<int> cpus;
  for (int c = 0; c < static_cast<int>(8 * sizeof(DWORD_PTR)); ++c) {
    if ((process >> c) & 1) cpus.push_back(c);
  }
  return cpus;
}
// The processors the current thread is bound to.
std::vector<int> own_processors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
  const DWORD_PTR mask = SetThreadAffinityMask(GetCurrentThread(), process);
  SetThreadAffinityMask(GetCurrentThread(), mask);
  std::vector<int> cpus;
  for (int c = 0; c < static_cast<int>(8 * sizeof(DWORD_PTR)); ++c) {
    if ((mask >> c) & 1) cpus.push_back(c);
  }
  return cpus;
}
int current_processor() {
  return static_cast<int>(GetCurrentProcessorNumber());
}
// The process's set on Windows: narrowed for the test, put back after.
class Narrowed {
 public:
  explicit Narrowed(const std::vector<int>& cpus) {
    DWORD_PTR system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &before_, &system);
    DWORD_PTR mask = 0;
    for (int c : cpus) mask |= DWORD_PTR{1} << c;
    ok_ = SetProcessAffinityMask(GetCurrentProcess(), mask) != 0;
  }
  ~Narrowed() { SetProcessAffinityMask(GetCurrentProcess(), before_); }
  bool ok() const { return ok_; }

 private:
  DWORD_PTR before_ = 0;
  bool ok_ = false;
};
#else
std::vector<int> cpus_of(const cpu_set_t& set) {
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  }
  return cpus;
}
std::vector<int> allowed_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  return cpus_of(set);
}
std::vector<int> own_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  pthread_getaffinity_np(pthread_self(), sizeof set, &set);
  return cpus_of(set);
}
int current_processor() {
  return sched_getcpu();
}
// The calling thread's set, which is the set a thread it starts is placed in.
class Narrowed {
 public:
  explicit Narrowed(const std::vector<int>& cpus) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    ok_ = sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~Narrowed() { sched_setaffinity(0, sizeof before_, &before_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t before_{};
  bool ok_ = false;
};
#endif

// The thread looks at where it runs as its first act: bound to one processor of the two it
// was given, not the caller's, before any instruction of its own.
TEST(PlacedThread, IsBoundToAnotherProcessorFromItsStart) {
  const std::vector<int> allowed = allowed_processors();
  if (allowed.size() < 2) GTEST_SKIP() << "one processor: nothing to place a thread on";
  const Narrowed two({allowed[0], allowed[1]});
  if (!two.ok()) GTEST_SKIP() << "the system does not let the test narrow its processors";
  std::vector<int> bound;
  int ran_on = -1;
  const int caller_before = current_processor();
  std::unique_ptr<PlacedThread> t = PlacedThread::start([&] {
    bound = own_processors();
    ran_on = current_processor();
  });
  const int caller_after = current_processor();
  ASSERT_NE(t, nullptr);
  t->join();
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_EQ(bound[0], t->processor());
  EXPECT_EQ(ran_on, t->processor());
  EXPECT_TRUE(t->processor() == allowed[0] || t->processor() == allowed[1]) << t->processor();
  // The caller may have been moved meanwhile; where it stayed put, it kept its processor.
  if (caller_before == caller_after) {
    EXPECT_NE(t->processor(), caller_before);
  }
}

TEST(PlacedThread, WithOneProcessorNothingStarts) {
  const Narrowed one({allowed_processors().front()});
  if (!one.ok()) GTEST_SKIP() << "the system does not let the test narrow its processors";
  bool ran = false;
  EXPECT_EQ(PlacedThread::start([&] { ran = true; }), nullptr);
  EXPECT_FALSE(ran);
}

// What the work throws comes out of join in the caller's thread, whatever its type.
TEST(PlacedThread, WhatTheWorkThrowsIsThrownByJoin) {
  if (allowed_processors().size() < 2) GTEST_SKIP() << "one processor";
  std::unique_ptr<PlacedThread> t = PlacedThread::start(
      [] { throw std::runtime_error("cannot write: No space left on device"); });
  ASSERT_NE(t, nullptr);
  try {
    t->join();
    ADD_FAILURE() << "the error was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write: No space left on device");
  }

  std::unique_ptr<PlacedThread> u = PlacedThread::start([] { throw 42; });
  ASSERT_NE(u, nullptr);
  try {
    u->join();
    ADD_FAILURE() << "the error was lost";
  } catch (int e) {
    EXPECT_EQ(e, 42);
  }

  // Joined without an error: join returns, and a second join has nothing more to say.
  int sum = 0;
  std::unique_ptr<PlacedThread> v = PlacedThread::start([&] { sum = 2 + 3; });
  ASSERT_NE(v, nullptr);
  v->join();
  EXPECT_EQ(sum, 5);
  EXPECT_NO_THROW(v->join());
}

// A thread left unjoined is waited for by the object's end; what it threw is dropped there,
// not turned into std::terminate.
TEST(PlacedThread, AnUnjoinedThreadIsWaitedForAndItsErrorDropped) {
  if (allowed_processors().size() < 2) GTEST_SKIP() << "one processor";
  std::atomic<bool> ended{false};
  {
    std::unique_ptr<PlacedThread> t = PlacedThread::start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ended = true;
      throw std::runtime_error("dropped");
    });
    ASSERT_NE(t, nullptr);
  }
  EXPECT_TRUE(ended);
}

// A detached thread runs its work to the end on what the work itself holds, and the object's
// end does not wait for it: the work waits for a word that comes only after that end.
TEST(PlacedThread, ADetachedThreadKeepsItsWorkAlive) {
  if (allowed_processors().size() < 2) GTEST_SKIP() << "one processor";
  struct Shared {
    std::atomic<bool> go{false};
    std::atomic<int> result{0};
  };
  auto shared = std::make_shared<Shared>();
  {
    std::unique_ptr<PlacedThread> t = PlacedThread::start([shared] {
      for (int i = 0; i < 2000 && !shared->go; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      shared->result = shared->go ? 7 : -1;
    });
    ASSERT_NE(t, nullptr);
    t->detach();
  }
  shared->go = true;
  for (int i = 0; i < 2000 && shared->result == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(shared->result, 7);
}

#ifndef _WIN32
// Signals stay with the caller's thread, whose handlers remove the temporaries.
TEST(PlacedThread, TakesNoSignals) {
  if (allowed_processors().size() < 2) GTEST_SKIP() << "one processor";
  std::vector<int> held;
  std::unique_ptr<PlacedThread> t = PlacedThread::start([&] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      if (sigismember(&mask, s)) held.push_back(s);
    }
  });
  ASSERT_NE(t, nullptr);
  t->join();
  EXPECT_EQ(held, (std::vector<int>{SIGINT, SIGTERM, SIGHUP, SIGQUIT}));
  // The caller's own mask is as it was.
  sigset_t mine;
  pthread_sigmask(SIG_SETMASK, nullptr, &mine);
  EXPECT_FALSE(sigismember(&mine, SIGINT));
}
#endif

}  // namespace
}  // namespace compila
