/*
 * Limits both points, then remaps the levels through one table, unless the range is already full.
 */
#include "ops/levels.h"

#include <algorithm>

#include "core/histogram.h"
#include "core/numeric.h"

namespace kcv {
namespace {

LevelTable StretchTable(int black, int white) {
  // The caller's limits let this happen only for a white point of 0 or less.
  if (white <= black) return {};
  const double gain = static_cast<float>(255.0 / (white - black));
  // Points 50 and 200 give a gain of 1.7: level 100 becomes 85, and level 40 goes negative and
  // clamps to 0.
  return MakeLevelTable([&](int level) { return ClampToByte(TruncToInt((level - black) * gain + 0.5)); });
}

}  // namespace

void ApplyLevelsToBuffer(cv::Mat& image, int blackPoint, int whitePoint) {
  const int white = std::min(whitePoint, 255);
  const int black = blackPoint < white ? std::max(blackPoint, 0) : 0;
  if (black != 0 || white != 255) ApplyLevelTable(image, StretchTable(black, white));
}

}  // namespace kcv
