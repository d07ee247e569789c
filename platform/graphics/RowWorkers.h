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
/// its tasks itself. After a job the helpers watch for the next one for about a millisecond
/// (yielding their cores between looks) before they sleep.
void RunTasks(unsigned Count, unsigned Helpers, const std::function<void(unsigned)>& Task);

}  // namespace zyl::detail
