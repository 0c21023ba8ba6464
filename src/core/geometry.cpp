/*
 * Clips and tests rectangles against a picture's bounds, and converts corners between fractional
 * and pixel coordinates. The functions share no state and need no order of calls.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numeric.h"

namespace kcv {
namespace {

cv::Range ClipSpan(int start, int length, int limit) {
  // Both ends are clamped separately: 20 from -5 with limit 10 gives 0 to 10, and 3 from 12 gives
  // 10 to 10, which is empty. The sum needs 64 bits, as it may pass the int range.
  return {std::clamp(start, 0, limit),
          static_cast<int>(std::clamp<std::int64_t>(std::int64_t{start} + length, 0, limit))};
}

}  // namespace

cv::Rect RectFromEdges(int left, int top, int right, int bottom) {
  return {left, top, TruncToInt(static_cast<double>(right) - left), TruncToInt(static_cast<double>(bottom) - top)};
}

cv::Rect ClipRect(const cv::Rect& rect, cv::Size bounds) {
  const cv::Range columns = ClipSpan(rect.x, rect.width, bounds.width);
  const cv::Range rows = ClipSpan(rect.y, rect.height, bounds.height);
  if (columns.size() <= 0 || rows.size() <= 0) return {};
  return {columns.start, rows.start, columns.size(), rows.size()};
}

bool FitsInside(const cv::Rect& rect, cv::Size bounds) { return !rect.empty() && LiesWithin(rect, bounds); }

bool LiesWithin(const cv::Rect& rect, cv::Size bounds) {
  // With x known not to be negative, this subtraction cannot overflow, whereas x + width could.
  return std::min({rect.x, rect.y, rect.width, rect.height}) >= 0 && rect.width <= bounds.width - rect.x &&
         rect.height <= bounds.height - rect.y;
}

cv::Point TruncToPoint(cv::Point2d point) { return {TruncToInt(point.x), TruncToInt(point.y)}; }

Quad TruncToQuad(const Quad2f& corners) {
  Quad quad;
  std::ranges::transform(corners, quad.begin(), TruncToPoint);
  return quad;
}

Quad RoundToQuad(const Quad2f& corners) {
  Quad quad;
  std::ranges::transform(corners, quad.begin(),
                         [](cv::Point2f p) { return cv::Point(RoundToInt(p.x), RoundToInt(p.y)); });
  return quad;
}

Quad2f ToQuad2f(const Quad& corners) { return {corners[0], corners[1], corners[2], corners[3]}; }

Quad CornerPixels(const cv::Rect& rect) {
  // br() lies one past the last pixel: from x = 0 with width 10, the last column is 9.
  const cv::Point last = rect.br() - cv::Point(1, 1);
  return {rect.tl(), {last.x, rect.y}, last, {rect.x, last.y}};
}

Quad ClampToImage(Quad corners, cv::Size bounds) {
  for (cv::Point& corner : corners) {
    // The bounds must be at least 1 by 1, or the upper limit falls below 0.
    corner = {std::clamp(corner.x, 0, bounds.width - 1), std::clamp(corner.y, 0, bounds.height - 1)};
  }
  return corners;
}

Quad2f Corners(const cv::RotatedRect& rect) {
  Quad2f corners;
  rect.points(corners.data());
  return corners;
}

cv::RotatedRect normalizeRectAngle(cv::RotatedRect rect) {
  // A quarter turn with the sides swapped is the same rectangle: 30 by 10 at 80 degrees becomes 10
  // by 30 at -10.
  if (std::abs(rect.angle) > 45) {
    rect.angle -= std::copysign(90.0F, rect.angle);
    std::swap(rect.size.width, rect.size.height);
  }
  return rect;
}

double Distance(cv::Point2d a, cv::Point2d b) { return cv::norm(a - b); }

// A distance of 7.9 truncates to 7, and the integer division then makes it 6.
int EvenDistance(cv::Point2d a, cv::Point2d b) { return TruncToInt(Distance(a, b)) / 2 * 2; }

}  // namespace kcv
