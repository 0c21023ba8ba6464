/*
 * Runs tasks through RunOnWorkerThreads, once with threads available and once with thread creation
 * made to fail. Each task stores its thread's id under its own index, so the tasks share the array
 * without a lock.
 */
#include "platform/threads.h"

#include <array>
#include <latch>
#include <pthread.h>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>

namespace kcv::test {
namespace {

using testing::Each;

TEST(WorkerThreads, RunAtTheSameTimeAndKeepTheirExceptions) {
  std::array<std::thread::id, 4> ranOn;
  std::latch allStarted(ranOn.size());
  RunOnWorkerThreads(ranOn.size(), [&](std::size_t index) {
    // Nobody passes until all four have arrived, so tasks run one after another would hang here.
    allStarted.arrive_and_wait();
    ranOn[index] = std::this_thread::get_id();
    throw std::runtime_error("failed");
  });
  EXPECT_THAT(ranOn, Each(testing::AllOf(testing::Ne(std::thread::id()), testing::Ne(std::this_thread::get_id()))));
}

TEST(WorkerThreads, ThatCannotStartLeaveTheirTaskToTheCaller) {
  pthread_attr_t usual, impossible;
  pthread_getattr_default_np(&usual);
  pthread_attr_init(&impossible);
  // No address space holds a stack of 2^60 bytes.
  pthread_attr_setstacksize(&impossible, std::size_t{1} << 60);
  ASSERT_EQ(pthread_setattr_default_np(&impossible), 0);

  std::array<std::thread::id, 4> ranOn;
  RunOnWorkerThreads(ranOn.size(), [&](std::size_t index) { ranOn[index] = std::this_thread::get_id(); });
  // The default applies to the whole process, so it is put back before anything else needs a
  // thread.
  pthread_setattr_default_np(&usual);
  EXPECT_THAT(ranOn, Each(std::this_thread::get_id()));
}

}  // namespace
}  // namespace kcv::test
