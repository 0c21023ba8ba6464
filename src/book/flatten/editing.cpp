// Key points are spaced evenly by a length in which a row of rise counts far more than a step sideways. That puts them
// where the edge bends, which is where straight lines between them would stray from it.
#include "book/flatten/editing.h"

#include <algorithm>

#include "book/flatten/curve.h"
#include "core/numeric.h"

namespace kcv {

Contour PickCurveKeyPoints(const Contour& curve) {
  constexpr double kRowWeight = 20;
  constexpr double kStepWeight = 3;
  constexpr double kSpacingFactor = 2.5;
  const double spacing = (kRowWeight * RowsTravelled(curve) + StepCount(curve)) / kRowWeight * kSpacingFactor;
  Contour keyPoints{curve.front()};
  double travelled = 0;
  for (int step = 0; step < StepCount(curve); ++step) {
    travelled += kRowWeight * std::abs(StepRise(curve, step)) + kStepWeight;
    if (travelled <= spacing) continue;
    keyPoints.push_back(curve[step]);
    travelled = 0;
  }
  keyPoints.push_back(curve.back());
  return keyPoints;
}

Contour InterpolateCurveColumns(const Contour& keyPoints, int limit) {
  Contour curve;
  for (int step = 0; step < StepCount(keyPoints); ++step) {
    const cv::Point from = keyPoints[step];
    const int columns = std::max(keyPoints[step + 1].x - from.x, 1);
    const float slope = static_cast<float>(StepRise(keyPoints, step)) / static_cast<float>(columns);
    for (int column = 0; column < columns && PointCount(curve) < limit; ++column) {
      // In float, like the slope: a row within float precision of a whole one is that row, so the slope's rounding
      // costs none.
      const float row = static_cast<float>(from.y) + static_cast<float>(column) * slope;
      curve.emplace_back(from.x + column, TruncToInt(row));
    }
  }
  return curve;
}

}  // namespace kcv
