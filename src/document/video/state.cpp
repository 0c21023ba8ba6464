/*
 * Moves entries between two lists and caps the receiving one by dropping its oldest.
 */
#include "document/video/state.h"

namespace kcv {

void MoveLostQuads(QuadList& tracked, QuadList& lostQuads, const std::function<bool(const Quad2f&)>& isLost) {
  constexpr std::size_t kRemembered = 8;  // A camera may run for days.
  // Backwards, so that an erasure does not shift the entries still to be asked about.
  for (auto index = std::ssize(tracked) - 1; index >= 0; --index) {
    if (!isLost(tracked[index])) continue;
    if (lostQuads.size() >= kRemembered) lostQuads.erase(lostQuads.begin());
    lostQuads.push_back(tracked[index]);
    tracked.erase(tracked.begin() + index);
  }
}

}  // namespace kcv
