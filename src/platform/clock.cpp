/*
 * Reads the steady clock, unless an atomic shared by all threads holds an instant; the smallest
 * Instant means running.
 */
#include "platform/clock.h"

#include <atomic>

namespace kcv {
namespace {

constexpr Instant kRunning = Instant::min();

std::atomic<Instant> heldAt = kRunning;

}  // namespace

Instant Now() {
  // Read once, so that a HoldClock on another thread cannot fall between test and use.
  const Instant held = heldAt;
  return held == kRunning ? std::chrono::steady_clock::now() : held;
}

void HoldClock(std::optional<Instant> instant) { heldAt = instant.value_or(kRunning); }

}  // namespace kcv
