#include "platform/graphics/RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
    Grow(std::min(Wanted, MaxRowHelpers));
    Job J(&Task, Count);
    {
      std::lock_guard Lock(FMutex);
      FJob = &J;
      ++FGeneration;
    }
    FWake.notify_all();
    Work(J);
    std::unique_lock Lock(FMutex);
    FDone.wait(Lock, [&] { return J.Active == 0; });
    FJob = nullptr;
    if (J.Error) std::rethrow_exception(J.Error);
  }

private:
  struct Job {
    Job(const std::function<void(unsigned)>* T, unsigned C) : Task(T), Count(C) {}
    const std::function<void(unsigned)>* Task;
    unsigned Count;
    std::atomic<unsigned> Next{0};
    unsigned Active = 0;         // helpers inside Work, guarded by FMutex
    std::exception_ptr Error;    // guarded by FMutex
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

  void Serve() {
    std::uint64_t Seen = 0;
    std::unique_lock Lock(FMutex);
    for (;;) {
      FWake.wait(Lock, [&] { return FStop || FGeneration != Seen; });
      if (FStop) return;
      Seen = FGeneration;
      Job* J = FJob;
      if (J == nullptr) continue;
      ++J->Active;
      Lock.unlock();
      Work(*J);
      Lock.lock();
      if (--J->Active == 0) FDone.notify_all();
    }
  }

  std::mutex FRunMutex;  // one job at a time
  std::mutex FMutex;
  std::condition_variable FWake, FDone;
  std::vector<std::thread> FThreads;
  Job* FJob = nullptr;
  std::uint64_t FGeneration = 0;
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
