// A second thread placed on a processor of its own when it is created. On a virtual machine a
// thread left to the scheduler stays on its creator's processor, and one moved there after its
// start pays for the move: both run slower than one thread alone. So the thread is bound to a
// processor other than its creator's before it runs its first instruction, or not made at all,
// and the caller then does the work itself.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace compila {

class PlacedThread {
 public:
  // Runs `work` on a new thread bound, from its start, to a processor of the process's set
  // other than the one the caller runs on. Nothing is started, and nullptr returned, where the
  // process has one processor or the system refuses the thread or its placement. The thread
  // takes no signals: they stay with the caller's thread, whose handlers clean up.
  static std::unique_ptr<PlacedThread> start(std::function<void()> work);

  // Waits for the end of the work and throws what it threw, in this thread.
  void join();

  // Lets the thread end on its own, unwaited for; what it throws is dropped. For a thread
  // that may not have been given its processor yet and is no longer needed: its work must
  // then hold everything it uses.
  void detach();

  // The processor the thread is bound to.
  int processor() const { return processor_; }

  // Waits for the work if it was neither joined nor detached; what it threw is then dropped,
  // since a caller that skips join is already leaving by an error of its own.
  ~PlacedThread();
  PlacedThread(const PlacedThread&) = delete;
  PlacedThread& operator=(const PlacedThread&) = delete;

  struct Native;

 private:
  // What the thread runs and what it threw; shared with the thread, which may outlive this
  // object once detached.
  struct Work {
    std::function<void()> work;
    std::exception_ptr error;
    void run() noexcept;
  };

  PlacedThread() = default;
  void wait();

  std::shared_ptr<Work> work_;
  std::unique_ptr<Native> native_;
  int processor_ = -1;
};

}  // namespace compila
