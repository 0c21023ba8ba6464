// Wall time that never runs backward.
#pragma once

#include <chrono>
#include <optional>

namespace kcv {

using Instant = std::chrono::steady_clock::time_point;

Instant Now();

// Holds Now() at `instant` in the whole process, or lets it run again, so that a test need not wait for a time limit.
void HoldClock(std::optional<Instant> instant);

}  // namespace kcv
