// The outer side, or the margin of the print beside it, is the leftmost reach of the strong edges in the outer third of
// the page. It is read in one band of rows near the top and one near the bottom, clear of a thumb in the middle.
#include "book/landmarks/side_line.h"

#include <algorithm>
#include <cmath>

#include "book/landmarks/edge_walk.h"
#include "book/page_pixels.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/mask.h"

namespace kcv {
namespace {

// In whole degrees, from 0 to 179.
int Direction(SideLine line) {
  constexpr float kVerticalSlope = 50;
  constexpr double kDegreesPerRadian = 180 / 3.1415;
  if (std::abs(Slope(line)) > kVerticalSlope) return 90;
  const double degrees = std::atan(Slope(line)) * kDegreesPerRadian;
  return TruncToInt(degrees + (degrees < 0 ? 360 : 0) + 0.5) % 180;
}

// The sides are sought between an outer corner and this column, a third of the way to the gutter.
float EndOfSearch(const EdgeCurves& edges, PageEdge edge) {
  return edges[edge].back().x + EdgeWidth(edges.upper) / 3.0F;
}

// How far left the strong edges reach in a band of rows next to one edge of the page.
cv::Point FindSidePoint(const EdgeCurves& edges, PageEdge edge, const cv::Mat& small, float scale) {
  constexpr float kExtraRows = 100;
  const auto scaled = [&](float value) { return RoundToInt(scale * value); };
  const int innermostRow = std::ranges::min(edges[edge], {}, [&](cv::Point point) { return Rise(edge, 0, point.y); }).y;
  const float height = OuterHeight(edges);
  const int nearRow = scaled(innermostRow - Outward(edge) * (height / 10));
  const int farRow = scaled(innermostRow - Outward(edge) * (height / 4 + kExtraRows));
  const int right = scaled(EndOfSearch(edges, PageEdge::kLower));
  const cv::Point topRight(right, edge == PageEdge::kUpper ? nearRow : farRow);
  const cv::Point bottomRight(right, edge == PageEdge::kUpper ? farRow : nearRow);

  cv::Mat blob = StrongestEdgeBlob(small, {scaled(edges[edge].back().x), topRight.y}, bottomRight);
  DrawLine(blob, bottomRight, topRight, 255, std::max(EdgeWidth(edges.upper) / 10, 1));
  const cv::Point leftmost = FindRegionLeftmostPoint(blob, topRight);
  return TruncToPoint({leftmost.x / scale, leftmost.y / scale});
}

}  // namespace

float Slope(SideLine line) {
  const cv::Point step = line.upper - line.lower;
  return static_cast<float>(step.y / (step.x + 0.001));
}

SideLine MeasureOuterSide(const EdgeCurves& edges, const cv::Mat& image) {
  constexpr float kWorkingRows = 500;
  const float scale = kWorkingRows / image.rows;
  // In float, the product comes to 500 rows for most heights; in double, the rounded scale makes it 499 for many.
  const cv::Mat small = Resize(image, TruncToPoint(cv::Point2f(cv::Size2f(image.size())) * scale));
  return {FindSidePoint(edges, PageEdge::kUpper, small, scale), FindSidePoint(edges, PageEdge::kLower, small, scale)};
}

bool IsBelievable(SideLine side, const EdgeCurves& edges) {
  constexpr float kLeastReach = 16;
  constexpr int kMostDegrees = 2;
  const auto gotSomewhere = [&](PageEdge edge) { return EndOfSearch(edges, edge) - side[edge].x >= kLeastReach; };
  return std::ranges::all_of(kBothEdges, gotSomewhere) &&
         std::abs(Direction(side) - Direction(GutterLine(edges))) <= kMostDegrees;
}

}  // namespace kcv
