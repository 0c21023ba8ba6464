#include "ops/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/numeric.h"

namespace kcv {
namespace {

LevelTable StretchTable(int black, int white) {
  if (white <= black) return {};
  const double gain = static_cast<float>(255.0 / (white - black));
  return MakeLevelTable([&](int level) { return ClampToByte(TruncToInt((level - black) * gain + 0.5)); });
}

// The level that nine tenths of the pixels reach.
int LightestTextLevel(const cv::Mat& gray) {
  const auto pixels = static_cast<std::int64_t>(gray.total());
  return LevelAtRank(CountLevels(gray), pixels - 1 - pixels / 10 * 9);
}

}  // namespace

void ApplyLevelsToBuffer(cv::Mat& image, int blackPoint, int whitePoint) {
  const int white = std::min(whitePoint, 255);
  const int black = blackPoint < white ? std::max(blackPoint, 0) : 0;
  if (black != 0 || white != 255) ApplyLevelTable(image, StretchTable(black, white));
}

LevelTable TextCurve(const cv::Mat& gray) {
  constexpr double kTopToMidpoint = 1.1;
  constexpr double kTopToFloor = 8.5;
  constexpr double kLevelsPerDecade = 25.5;
  const double top = LightestTextLevel(gray);
  return MakeLevelTable([&](int level) {
    if (level > top) return ClampToByte(level);
    const double power = std::pow(10.0F, static_cast<float>((top / kTopToMidpoint - level) / kLevelsPerDecade));
    return SaturateToByte(top / (power + 1) + top / kTopToFloor);
  });
}

}  // namespace kcv
