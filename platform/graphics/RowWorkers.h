#pragma once
// A few helper threads that wait between jobs, so that splitting a picture's rows over the
// cores costs a wake-up rather than a thread start per call.

#include <functional>

namespace zyl::detail {

/// Most helper threads RunTasks keeps.
inline constexpr unsigned MaxRowHelpers = 7;

/// Runs Task(0) .. Task(Count - 1), each once, on the calling thread and up to Helpers
/// helper threads (at most MaxRowHelpers; they are started on first need and kept until
/// the program ends). Returns when all tasks have run, and then rethrows the first
/// exception a task threw. While another thread is inside RunTasks, the caller runs all
/// its tasks itself.
void RunTasks(unsigned Count, unsigned Helpers, const std::function<void(unsigned)>& Task);

/// Whether some helper thread is awake: at a task, or watching for the next job for a short
/// while after one. Waking a sleeping one takes tens of microseconds on some machines
/// (virtual ones above all), more than short jobs gain from it.
bool HelpersAwake();

}  // namespace zyl::detail
