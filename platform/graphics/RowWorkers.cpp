#include "platform/graphics/RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace zyl::detail {

namespace {

class HelperThreads {
public:
  static HelperThreads& Instance() {
    static HelperThreads H;
    return H;
  }

  ~HelperThreads() {
    {
      std::lock_guard Lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    for (std::thread& T : FThreads) T.join();
  }

  void Run(unsigned Count, unsigned Wanted, const std::function<void(unsigned)>& Task) {
    std::unique_lock Busy(FRunMutex, std::try_to_lock);
    if (!Busy.owns_lock()) {
      for (unsigned I = 0; I < Count; ++I) Task(I);
      return;
    }
    const unsigned Helpers = std::min(Wanted, MaxRowHelpers);
    Grow(Helpers);
    Job J(&Task, Count, Helpers);
    {
      std::lock_guard Lock(FMutex);
      FJob = &J;
      FGeneration.fetch_add(1, std::memory_order_release);
    }
    FWake.notify_all();
    Work(J);
    // The helpers are most likely at their last task: watch for them before sleeping.
    WatchUntil([&] { return J.Active.load(std::memory_order_acquire) == 0; });
    std::unique_lock Lock(FMutex);
    FDone.wait(Lock, [&] { return J.Active.load(std::memory_order_relaxed) == 0; });
    FJob = nullptr;
    if (J.Error) std::rethrow_exception(J.Error);
  }

private:
  struct Job {
    Job(const std::function<void(unsigned)>* T, unsigned C, unsigned H) : Task(T), Count(C), Seats(H) {}
    const std::function<void(unsigned)>* Task;
    unsigned Count;
    // Helpers that may still join, guarded by FMutex. Every helper wakes or watches for
    // every job, also those that kept their threads after a job that asked for more.
    unsigned Seats;
    int CallerCore = CurrentCore();
    std::atomic<unsigned> Next{0};
    std::atomic<unsigned> Active{0};  // helpers inside Work, changed under FMutex
    std::exception_ptr Error;         // guarded by FMutex
  };

  void Work(Job& J) {
    for (unsigned I; (I = J.Next.fetch_add(1)) < J.Count;) {
      try {
        (*J.Task)(I);
      } catch (...) {
        std::lock_guard Lock(FMutex);
        if (!J.Error) J.Error = std::current_exception();
      }
    }
  }

  void Grow(unsigned Wanted) {
    while (FThreads.size() < Wanted) {
      try {
        FThreads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        return;  // fewer helpers: the caller and the others take their tasks
      }
    }
  }

  // A thread that has just finished its part watches for a while for what it waits for
  // before it sleeps: jobs often come in runs (the steps of a transform, the bands of a
  // picture, the same call in a loop with other work between), and a sleeping thread takes
  // tens of microseconds to wake on some machines (on virtual ones the idle core itself has
  // to be woken), often on the core of the thread that woke it, where it helps nothing. A
  // millisecond covers the gaps of such runs; OpenMP runtimes spin as long or longer by
  // default. Watching yields the core at every look, so other threads lose little to it.
  static constexpr auto Watch = std::chrono::milliseconds(1);

  // Returns when Happened() does or the watch is over, whichever is first; what it watches
  // is checked again under the lock afterwards. Between its looks it yields the core, which
  // it may share with the thread it waits for.
  template <class Condition>
  static void WatchUntil(const Condition& Happened) {
    const auto Until = std::chrono::steady_clock::now() + Watch;
    do {
      for (int Spin = 0; Spin < 64; ++Spin) {
        if (Happened()) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      }
      std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < Until);
  }

  static int CurrentCore() {
#if defined(__linux__)
    return sched_getcpu();
#else
    return -1;
#endif
  }

  // The scheduler likes to wake a thread on the core of the thread that woke it, where a
  // helper only takes turns with the caller. So a helper that finds itself there moves to
  // another core it may run on, and is allowed every core again at once: it stays where it
  // landed until it sleeps, and wakes there the next time.
  static void LeaveCore(int Core) {
#if defined(__linux__)
    if (Core < 0 || CurrentCore() != Core) return;
    cpu_set_t Allowed;
    if (pthread_getaffinity_np(pthread_self(), sizeof Allowed, &Allowed) != 0) return;
    cpu_set_t Others = Allowed;
    CPU_CLR(Core, &Others);
    if (CPU_COUNT(&Others) == 0) return;
    if (pthread_setaffinity_np(pthread_self(), sizeof Others, &Others) == 0)
      pthread_setaffinity_np(pthread_self(), sizeof Allowed, &Allowed);
#else
    (void)Core;
#endif
  }

  // Sleeps until there is a job, then takes part in jobs (a helper woken too late for one
  // finds it gone or its seats taken) and watches for the next until the watch ends
  // without one.
  void Serve() {
    std::uint64_t Seen = 0;
    std::unique_lock Lock(FMutex);
    for (;;) {
      FWake.wait(Lock, [&] { return FStop || FGeneration.load(std::memory_order_relaxed) != Seen; });
      while (!FStop && FGeneration.load(std::memory_order_relaxed) != Seen) {
        Seen = FGeneration.load(std::memory_order_relaxed);
        if (Job* J = FJob; J != nullptr && J->Seats > 0) {
          --J->Seats;
          ++J->Active;
          Lock.unlock();
          LeaveCore(J->CallerCore);
          Work(*J);
          Lock.lock();
          if (--J->Active == 0) FDone.notify_all();
        }
        Lock.unlock();
        WatchUntil([&] { return FGeneration.load(std::memory_order_acquire) != Seen; });
        Lock.lock();
      }
      if (FStop) return;
    }
  }

  std::mutex FRunMutex;  // one job at a time
  std::mutex FMutex;
  std::condition_variable FWake, FDone;
  std::vector<std::thread> FThreads;
  Job* FJob = nullptr;
  std::atomic<std::uint64_t> FGeneration{0};  // changed under FMutex, watched without it
  bool FStop = false;
};

}  // namespace

void RunTasks(unsigned Count, unsigned Helpers, const std::function<void(unsigned)>& Task) {
  if (Count == 0) return;
  if (Helpers == 0 || Count == 1) {
    for (unsigned I = 0; I < Count; ++I) Task(I);
    return;
  }
  HelperThreads::Instance().Run(Count, Helpers, Task);
}

}  // namespace zyl::detail
