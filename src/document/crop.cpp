// All three crops are one perspective warp. They differ in which four points go to the corners of the result, and in
// how they tell which of them is the upper left. Corners come from the host unchecked, so all arithmetic on them is
// in floating point.
#include "document/crop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/rotation.h"

namespace kcv {
namespace {

// Upper left, upper right, lower right, lower left.
Quad2f ClockwiseCorners(cv::Size2f span) {
  return {{{0, 0}, {span.width, 0}, {span.width, span.height}, {0, span.height}}};
}

bool HasThreeInLine(const Quad2f& corners) {
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d corner = corners[i];
    const cv::Point2d next = corners[(i + 1) % 4];
    const cv::Point2d previous = corners[(i + 3) % 4];
    if ((next - corner).cross(previous - corner) == 0) return true;
  }
  return false;
}

// Either an edge passes through the image, or the whole image lies inside.
bool Touches(const Quad2f& corners, cv::Size image) {
  for (int i = 0; i < 4; ++i) {
    cv::Point2l from = TruncToPoint(corners[i]);
    cv::Point2l to = TruncToPoint(corners[(i + 1) % 4]);
    if (cv::clipLine(cv::Size2l(image), from, to)) return true;
  }
  return cv::pointPolygonTest(corners, {0, 0}, false) >= 0;
}

// An image of `size` in which the points `from` lie at `to`.
cv::Mat Warp(const cv::Mat& image, const Quad2f& from, const Quad2f& to, cv::Size size, int interpolation) {
  if (!IsImageSize(size) || HasThreeInLine(from) || HasThreeInLine(to) || !Touches(from, image.size())) return {};
  cv::Mat warped;
  cv::warpPerspective(image, warped, cv::getPerspectiveTransform(from.data(), to.data()), size, interpolation);
  return warped;
}

// From corners sorted top to bottom: upper left, upper right, lower right, lower left.
Quad2f OrderRectangleCorners(Quad2f corners) {
  // Not a stable sort: of a rectangle standing on its corner, this decides which side becomes the top.
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (corners[i].y > corners[j].y) std::swap(corners[i], corners[j]);
    }
  }
  if (corners[0].x >= corners[1].x) std::swap(corners[0], corners[1]);
  if (corners[3].x > corners[2].x) std::swap(corners[2], corners[3]);
  return corners;
}

// Upper left, upper right, lower left, lower right: rows first, then columns. Of two corners in one column, the lower
// comes first; the enclosing rectangle below is taken of the corners in this order, and can depend on it.
Quad OrderCorners(Quad corners) {
  std::ranges::sort(corners, {}, [](cv::Point corner) { return std::pair(corner.y, corner.x); });
  if (corners[0].x >= corners[1].x) std::swap(corners[0], corners[1]);
  if (corners[2].x >= corners[3].x) std::swap(corners[2], corners[3]);
  return corners;
}

struct Edge {
  double slope;  // Positive when it falls toward the right; 0 for a plumb edge as for a level one.
  int length;
};

Edge EdgeBetween(cv::Point2d from, cv::Point2d to) {
  const cv::Point2d step = to - from;
  return {step.x == 0 ? 0 : step.y / step.x, TruncToInt(static_cast<float>(cv::norm(step)))};
}

// A box that starts left of or above the image is moved into it, keeping its size.
cv::Mat CutBoundingBox(const cv::Mat& image, const Quad2f& corners) {
  const auto span = [&](float cv::Point2f::*axis, int limit) {
    const auto [least, most] = std::ranges::minmax(corners, {}, axis);
    const double start = std::max(std::floor(least.*axis), 0.0F);
    const double length = double{std::ceil(most.*axis)} - std::floor(least.*axis) + 1;
    return cv::Range(TruncToInt(start), TruncToInt(std::min(start + length, limit - 1.0)));
  };
  const cv::Range columns = span(&cv::Point2f::x, image.cols);
  const cv::Range rows = span(&cv::Point2f::y, image.rows);
  if (columns.size() <= 0 || rows.size() <= 0 || !Touches(corners, image.size())) return {};
  return image(rows, columns).clone();
}

// The turn that stands a landscape crop up again when the steeper of two neighbouring edges is also the longer.
float QuarterTurn(const Edge& first, const Edge& second) {
  const auto stands = [](const Edge& edge, const Edge& other) {
    return std::abs(edge.slope) > std::abs(other.slope) && edge.length > other.length;
  };
  if (stands(first, second)) return first.slope > 0 ? -90 : 90;
  if (stands(second, first)) return second.slope > 0 ? -90 : 90;
  return 0;
}

// The enclosing rectangle does not say which of its sides is across; the upper and the lower edge do.
cv::Size KeystoneSize(const Quad& ordered) {
  constexpr double kWidthTolerance = 0.1;
  const cv::Size2f sides = EnclosingRect(ordered).size;
  const cv::Size size(TruncToInt(sides.width), TruncToInt(sides.height));
  const auto isFarFromWidth = [&](cv::Point2f from, cv::Point2f to) {
    return std::abs(TruncToInt(Distance(from, to)) - size.width) > kWidthTolerance * size.width;
  };
  const bool sidesSwapped = isFarFromWidth(ordered[0], ordered[1]) && isFarFromWidth(ordered[2], ordered[3]);
  return sidesSwapped ? cv::Size(size.height, size.width) : size;
}

}  // namespace

cv::Mat WarpToLandscape(const cv::Mat& image, const cv::RotatedRect& rect) {
  const auto [shorter, longer] = std::minmax(rect.size.width, rect.size.height);
  const cv::Size size(TruncToInt(longer), TruncToInt(shorter));
  Quad2f corners = Corners(rect);
  const int upperLeft = rect.size.height < rect.size.width ? 1 : 2;
  std::rotate(corners.begin(), corners.begin() + upperLeft, corners.end());
  return Warp(image, corners, ClockwiseCorners(size), size, cv::INTER_LINEAR);
}

cv::Mat CutRotatedRect(const cv::Mat& image, const Quad& corners) {
  const Quad2f ordered = OrderRectangleCorners(ToQuad2f(RoundToQuad(Corners(EnclosingRect(corners)))));
  const cv::Size size(EvenDistance(ordered[0], ordered[1]), EvenDistance(ordered[1], ordered[2]));
  return Warp(image, ordered, ClockwiseCorners(size), size, cv::INTER_LINEAR);
}

cv::Mat CropQuad(const cv::Mat& image, const Quad& corners) {
  const cv::RotatedRect rect = EnclosingRect(corners);
  const Edge first = EdgeBetween(corners[0], corners[1]);
  const Edge second = EdgeBetween(corners[1], corners[2]);
  if (first.slope == 0 || second.slope == 0) return CutBoundingBox(image, Corners(rect));
  const cv::Mat landscape = WarpToLandscape(image, rect);
  const float turn = QuarterTurn(first, second);
  return turn == 0 ? landscape : RotateEnlarge(landscape, turn);
}

cv::Mat WarpKeystone(const cv::Mat& image, const Quad& corners) {
  const Quad ordered = OrderCorners(corners);
  const cv::Size size = KeystoneSize(ordered);
  const Quad clockwise = {ordered[0], ordered[1], ordered[3], ordered[2]};
  return Warp(image, ToQuad2f(clockwise), ClockwiseCorners(size - cv::Size(1, 1)), size, cv::INTER_CUBIC);
}

}  // namespace kcv
