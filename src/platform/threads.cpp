#include "platform/threads.h"

#include <exception>
#include <thread>
#include <vector>

namespace kcv {

void RunOnWorkerThreads(std::size_t count, const std::function<void(std::size_t)>& task) {
  const auto run = [&](std::size_t index) noexcept {
    try {
      task(index);
    } catch (...) {
      // An exception that left a thread would end the host.
    }
  };

  std::vector<std::jthread> workers;
  for (std::size_t index = 0; index < count; ++index) {
    try {
      workers.emplace_back(run, index);
    } catch (const std::exception&) {
      run(index);
    }
  }
}

}  // namespace kcv
