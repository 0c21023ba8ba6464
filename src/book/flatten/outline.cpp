// The page is the largest region that a block threshold finds light, once median filters have wiped out print and
// specks. In each column the outline's highest point belongs to the upper edge if it lies in the top third of the page,
// and its lowest to the lower edge if it lies in the bottom third. Columns that fail this leave gaps, and of the pieces
// between the gaps the one in the middle is the edge.
#include "book/flatten/outline.h"

#include <algorithm>

#include "book/flatten/curve.h"
#include "core/contours.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "ops/mask.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

bool IsFeatureless(const cv::Mat& gray) {
  double darkest = 0;
  double lightest = 0;
  cv::minMaxLoc(gray, &darkest, &lightest);
  return darkest == lightest;
}

// The outline must be in column order. Its last column is left out.
EdgeCurves EdgeCandidates(const Contour& outline, const Quad2f& corners) {
  const auto& [topLeft, topRight, bottomRight, bottomLeft] = corners;
  const float third = std::min(topLeft.y + bottomLeft.y, topRight.y + bottomRight.y) / 3;
  EdgeCurves candidates;
  int columnStart = 0;
  for (int index = 1; index < PointCount(outline); ++index) {
    if (outline[index].x == outline[columnStart].x) continue;
    const cv::Point top = outline[columnStart];
    const cv::Point bottom = outline[index - 1];
    columnStart = index;
    if (top.x > bottomRight.x) break;
    if (top.x >= topLeft.x && top.y <= third) candidates.upper.push_back(top);
    if (bottom.x >= bottomLeft.x && bottom.y >= 2 * third) candidates.lower.push_back(bottom);
  }
  return candidates;
}

// From the last gap that opens up to index `middle` to the first one after it, less the final point.
Contour MiddlePiece(const Contour& candidates, int middle) {
  const auto gapAfter = [&](int index) { return candidates[index + 1].x - candidates[index].x > 1; };
  int first = 0;
  for (int index = 1; index <= middle; ++index) {
    if (gapAfter(index)) first = index + 1;
  }
  int last = StepCount(candidates);
  for (int index = last - 2; index >= middle; --index) {
    if (gapAfter(index)) last = index;
  }
  return {candidates.begin() + first, candidates.begin() + std::max(first, last)};
}

}  // namespace

std::optional<Contour> FindPageOutline(const cv::Mat& photo) {
  constexpr int kCoarseMedian = 13;
  constexpr int kFineMedian = 5;
  const cv::Mat brightness = MaxChannelGray(photo);
  if (IsFeatureless(brightness)) return std::nullopt;
  cv::Mat light = BlockAdaptiveThresholdMat(brightness);
  MedianFilterMask(light, kCoarseMedian);
  MedianFilterMask(light, kFineMedian);
  return LargestOuterContour(light);
}

Quad2f OrderedCorners(const Contour& outline, CornerMeasure measure) {
  const auto remoteness = [&](cv::Point2d corner) {
    const double across = corner.x * corner.x + 1;
    const double down = corner.y * corner.y + 1;
    return measure == CornerMeasure::kProduct ? across * down : across + down;
  };
  Quad2f corners = Corners(MinAreaRect(outline));
  std::rotate(corners.begin(), std::ranges::min_element(corners, {}, remoteness), corners.end());
  return corners;
}

std::optional<EdgeCurves> SplitPageContour(Contour outline, Quad2f corners) {
  constexpr int kFewestCandidates = 10;
  for (cv::Point2f& corner : corners) corner = {std::max(corner.x, 0.0F), std::max(corner.y, 0.0F)};
  std::ranges::sort(outline, InColumnOrder);
  const auto [upper, lower] = EdgeCandidates(outline, corners);
  if (PointCount(upper) < kFewestCandidates || PointCount(lower) < kFewestCandidates) return std::nullopt;
  return EdgeCurves{MiddlePiece(upper, PointCount(upper) / 2 + 1), MiddlePiece(lower, PointCount(lower) / 2)};
}

std::optional<EdgeCurves> FindRawEdges(const cv::Mat& photo, CornerMeasure measure) {
  const std::optional<Contour> outline = FindPageOutline(photo);
  if (!outline) return std::nullopt;
  std::optional<EdgeCurves> edges = SplitPageContour(*outline, OrderedCorners(*outline, measure));
  if (!edges || FewerPoints(*edges) < photo.cols / 10) return std::nullopt;
  return edges;
}

}  // namespace kcv
