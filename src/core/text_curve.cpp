// The curve is a logistic step as high as the pivot. Its middle lies a little below the pivot, and its foot a little
// above black, so that strokes become solid while their soft edges survive.
#include "core/text_curve.h"

#include <cmath>

#include "core/numeric.h"

namespace kcv {

std::uint8_t TextCurve(int level, int pivot) {
  constexpr double kPivotOverMiddle = 1.1;
  constexpr double kPivotOverFoot = 8.5;
  constexpr double kLevelsPerDecade = 25.5;
  const auto exponent = static_cast<float>((pivot / kPivotOverMiddle - level) / kLevelsPerDecade);
  return SaturateToByte(pivot / (std::pow(10.0F, exponent) + 1.0) + pivot / kPivotOverFoot);
}

LevelTable TextEnhancementTable(const cv::Mat& gray) {
  const auto count = static_cast<std::int64_t>(gray.total());
  const int pivot = LevelAtRank(CountLevels(gray), count - 1 - count / 10 * 9);
  return MakeLevelTable([&](int level) { return level <= pivot ? TextCurve(level, pivot) : level; });
}

}  // namespace kcv
