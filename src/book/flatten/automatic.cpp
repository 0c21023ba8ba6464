// Every page goes the same way: outline, raw edges, repaired edges, curve family, stretch. The repair expects the
// gutter at the left, so a left page is mirrored before and after.
#include "book/flatten/automatic.h"

#include <optional>

#include "book/flatten/curve.h"
#include "book/flatten/outline.h"
#include "book/flatten/repair.h"
#include "book/flatten/strips.h"
#include "book/page_side.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

cv::Mat FlattenSinglePage(const cv::Mat& photo) {
  std::optional<EdgeCurves> edges = FindRawEdges(photo, CornerMeasure::kProduct);
  if (!edges) return photo.clone();
  RepairEdgePair(*edges);
  const EdgeCurves balanced = BalanceEdgePair({FillVerticalGaps(edges->upper), FillVerticalGaps(edges->lower)});
  if (FewerPoints(balanced) == 0) return photo.clone();
  return StretchBetweenCurves(photo, InterpolateCurveFamily(balanced), PageLayout::kAsPhotographed);
}

cv::Mat FlattenLeftPage(const cv::Mat& photo) { return Mirrored(FlattenSinglePage(Mirrored(photo))); }

// Views of the left and the right half. They overlap, so that both show a gutter that is a little off the middle.
FacingPages<cv::Mat> SplitSpread(const cv::Mat& photo) {
  constexpr double kOverlap = 0.038;
  const int middle = photo.cols / 2;
  const int overlap = TruncToInt(photo.cols * kOverlap);
  return {photo.colRange(0, middle + overlap), photo.colRange(middle - overlap, photo.cols)};
}

// At the height of the left page, with a white gap.
cv::Mat SideBySide(const cv::Mat& left, const cv::Mat& right) {
  constexpr int kGap = 10;
  cv::Mat spread = CreateImageMatrix(left.cols + kGap + right.cols, left.rows, left.channels());
  Paste(spread, left, {0, 0});
  spread.colRange(left.cols, left.cols + kGap) = cv::Scalar::all(255);
  Paste(spread, Resize(right, {right.cols, left.rows}), {left.cols + kGap, 0});
  return spread;
}

}  // namespace

cv::Mat FlattenBookImage(const cv::Mat& photo, PageLayout layout) {
  if (layout == PageLayout::kMirrored) return FlattenLeftPage(photo);
  if (layout == PageLayout::kAsPhotographed || photo.cols == 1) return FlattenSinglePage(photo);
  const auto [left, right] = SplitSpread(photo);
  return SideBySide(FlattenLeftPage(left), FlattenSinglePage(right));
}

}  // namespace kcv
