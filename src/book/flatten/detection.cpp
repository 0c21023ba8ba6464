// The edges are found as for automatic flattening, then trimmed harder. The two edges of one page are about equally
// long, so a pair that is not has caught something else, and is refused.
#include "book/flatten/detection.h"

#include <algorithm>

#include "book/flatten/curve.h"
#include "book/flatten/curve_family.h"
#include "book/flatten/outline.h"
#include "book/flatten/repair.h"
#include "book/flatten/trim.h"
#include "book/page_side.h"

namespace kcv {
namespace {

// The ratio is lower to upper: 100 upper points accept 55 to 180 lower ones. An empty upper edge
// would be a zero divisor.
bool PointCountsMatch(const EdgeCurves& edges) {
  constexpr double kLeastRatio = 0.55;
  constexpr double kGreatestRatio = 1.8;
  if (edges.upper.empty()) return false;
  const double ratio = static_cast<double>(PointCount(edges.lower)) / PointCount(edges.upper);
  return ratio >= kLeastRatio && ratio <= kGreatestRatio;
}

// The spans may differ by half the lower one: a lower span of 200 accepts an upper one of 100 to
// 300.
bool SpansMatch(const EdgeCurves& edges) {
  return 2 * std::abs(ColumnSpan(edges.upper) - ColumnSpan(edges.lower)) <= ColumnSpan(edges.lower);
}

std::optional<EdgeCurves> DetectRightPageCurves(const cv::Mat& photo) {
  std::optional<EdgeCurves> raw = FindRawEdges(photo, CornerMeasure::kSum);
  if (!raw || FewerPoints(*raw) < kShortEdge) return std::nullopt;
  EdgeCurves edges = *std::move(raw);
  RepairEdgePair(edges);
  // Each trim runs only if the one before it returned true; a false ends the trimming, not the
  // search.
  if (TrimEdgeHeads(edges) && TrimEdgeTails(edges)) TrimSpineHooks(edges, photo.cols);
  if (MorePoints(edges) < kShortEdge) return std::nullopt;

  edges = {FillVerticalGaps(edges.upper), FillVerticalGaps(edges.lower)};
  if (!PointCountsMatch(edges)) return std::nullopt;
  edges = BalanceEdgePair(edges);
  // Emptiness is tested first, because the span test and the equalising need points in both edges.
  if (FewerPoints(edges) == 0 || !SpansMatch(edges)) return std::nullopt;
  return EqualisePointCounts(edges);
}

// Reversing the points keeps them running from left to right after the flip; among 100 columns, x
// = 0 becomes 99.
Contour MirroredCurve(const Contour& curve, int columns) {
  Contour mirrored(curve.rbegin(), curve.rend());
  for (cv::Point& point : mirrored) point.x = columns - 1 - point.x;
  return mirrored;
}

}  // namespace

std::optional<EdgeCurves> DetectPageCurves(const cv::Mat& photo, PageLayout layout) {
  // Drops one row and column at the top and left, two at the bottom and right; a side of 3 pixels
  // leaves nothing.
  const cv::Rect inner(1, 1, photo.cols - 3, photo.rows - 3);
  if (inner.empty()) return std::nullopt;
  if (layout != PageLayout::kMirrored) return DetectRightPageCurves(photo(inner));
  const std::optional<EdgeCurves> edges = DetectRightPageCurves(Mirrored(photo(inner)));
  if (!edges) return std::nullopt;
  return EdgeCurves{MirroredCurve(edges->upper, inner.width), MirroredCurve(edges->lower, inner.width)};
}

}  // namespace kcv
