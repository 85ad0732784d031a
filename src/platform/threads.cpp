/*
 * Starts threads that raise their own priority before running their body, and offers sleeping and
 * a steady clock.
 */
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/os.h"

namespace os {

class Thread {
 public:
  explicit Thread(std::function<void()> body) : thread(std::move(body)) {}
  // Waits for the body to return, so the body must have been told to end first. Destroying a
  // std::thread that is still joinable would terminate the program.
  ~Thread() { thread.join(); }

  std::thread thread;
};

void ThreadJoiner::operator()(Thread* thread) const { delete thread; }

namespace {

// The lowest nice value RLIMIT_NICE lets this process take (never above 0).
int LowestAllowedNice() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) != 0) return 0;
  // The limit runs from 0 to 40 and stands for 20 minus the nice value: 30 allows -10, 0 gives 20
  // and is clamped to 0, and an unlimited value is cut to 40, giving -20.
  const auto ceiling = std::min<rlim_t>(limit.rlim_cur, 40);
  return std::clamp(20 - static_cast<int>(ceiling), -20, 0);
}

void RaiseThisThreadPriority() {
  for (const int policy : {SCHED_FIFO, SCHED_RR}) {
    const sched_param param{.sched_priority = sched_get_priority_max(policy)};
    if (pthread_setschedparam(pthread_self(), policy, &param) == 0) return;
  }
  const auto thread = static_cast<id_t>(gettid());
  const int target = LowestAllowedNice();
  // getpriority may rightly return -1, so only errno, cleared beforehand, tells a failure from
  // that value.
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (errno == 0 && target < current) setpriority(PRIO_PROCESS, thread, target);
}

}  // namespace

// ---- Threads and time ----

ThreadHandle StartHighPriorityThread(std::function<void()> body) {
  // The priority calls act on the calling thread, so they have to run inside the new thread, ahead
  // of the body.
  auto raisedBody = [body = std::move(body)] {
    RaiseThisThreadPriority();
    body();
  };
  return ThreadHandle(new Thread(std::move(raisedBody)));
}

void SleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint64_t HighResolutionCounter() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace os
