// Short-lived worker threads.
#pragma once

#include <cstddef>
#include <functional>

namespace kcv {

// Runs task(0) to task(count - 1), each on a thread of its own, and waits for them all. A task whose thread cannot be
// started runs on the calling thread. An exception ends its own task and goes no further.
void RunOnWorkerThreads(std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace kcv
