/*
 * Turns raw outline stretches into page edges in steps that each work on the result of the one
 * before: detours are straightened, rows smoothed, the gutter end cut off and curled parts
 * straightened. Edges that are still long enough are then cut at the outer side and freed of
 * hooks. Last, the two are compared, and a rectangle replaces them if they disagree. Index 0 is
 * the gutter end throughout.
 */
#include "book/landmarks/refinement.h"

#include <algorithm>
#include <cstdlib>

#include "book/landmarks/detours.h"
#include "book/landmarks/edge_walk.h"
#include "book/landmarks/gutter.h"
#include "book/landmarks/outer_side.h"

namespace kcv {
namespace {

// A running mean of five rows, rounded towards the page. It works in place, in the direction of the outline.
void Smooth(Contour& curve, PageEdge edge) {
  constexpr int kReach = 2;
  constexpr int kWindow = 2 * kReach + 1;
  const bool isUpper = edge == PageEdge::kUpper;
  for (const int index : (isUpper ? FromGutter : TowardsGutter)(kReach, LastIndex(curve) - kReach)) {
    // Rows grow downwards, so the upper edge rounds up and the lower rounds down. Rows 10, 10, 10,
    // 10, 11 sum to 51: the upper edge gets 55 / 5 = 11, the lower 51 / 5 = 10.
    int sum = isUpper ? kWindow - 1 : 0;
    for (int offset = -kReach; offset <= kReach; ++offset) sum += curve[index + offset].y;
    curve[index].y = sum / kWindow;
  }
}

void CutAtGutter(EdgeCurves& edges, cv::Size image) {
  // Both corners are found before either edge is cut, as the indices refer to the uncut curves.
  // The corner itself stays as the new first point.
  const EdgePair<int> corners = FindGutterCorners(edges, image);
  for (const PageEdge edge : kBothEdges) edges[edge].erase(edges[edge].begin(), edges[edge].begin() + corners[edge]);
}

// The edge between its rightmost and its leftmost point. Where one of these is not an end, the edge hooks back there,
// and the point goes with the hook.
Contour WithoutHooks(const Contour& curve, PageEdge edge) {
  constexpr int kRightmostOuterCorner = 1999;
  const Walk outlineOrder = (edge == PageEdge::kUpper ? FromGutter : TowardsGutter)(0, LastIndex(curve));
  const auto column = [&](int index) { return curve[index].x; };
  // Among equal columns the first in walking order wins, so the direction of the walk decides
  // which point counts as the extreme.
  const int rightmost = std::ranges::max(outlineOrder, {}, column);
  const int leftmost = std::ranges::min(outlineOrder, {}, column);
  const bool hasOuterHook = leftmost != LastIndex(curve) && column(leftmost) <= kRightmostOuterCorner;
  // With the rightmost point at index 7 the edge starts at 8; with a hook from index 300 it stops
  // at 299.
  const auto first = curve.begin() + (rightmost == 0 ? 0 : rightmost + 1);
  const auto end = hasOuterHook ? curve.begin() + leftmost : curve.end();
  // If the rightmost point comes after the leftmost, `first` would pass `end`; the maximum makes
  // that an empty edge instead of an invalid range.
  return {first, std::max(first, end)};
}

bool EdgesMatch(const EdgeCurves& edges, int imageWidth) {
  constexpr double kMostImbalance = 0.16;
  constexpr double kLeastLength = 0.2;
  constexpr double kTallestShape = 2.5;
  constexpr double kMostGutterLean = 0.1;
  const double upperLength = edges.upper.size();
  const double lowerLength = edges.lower.size();
  const double widths = EdgeWidth(edges.upper) + EdgeWidth(edges.lower);
  // Lengths are counted in points: 1000 against 860 gives 280 / 1860, about 0.15, and passes,
  // while 1000 against 850 gives 0.162 and fails. `widths` is tested before it divides.
  return 2 * std::abs(upperLength - lowerLength) / (upperLength + lowerLength + 0.001) < kMostImbalance &&
         std::min(upperLength, lowerLength) > kLeastLength * imageWidth && widths != 0 &&
         (OuterHeight(edges) + GutterHeight(edges)) / widths < kTallestShape &&
         std::abs(edges.upper.front().x - edges.lower.front().x) < kMostGutterLean * GutterHeight(edges);
}

EdgeCurves RectangleAround(const EdgeCurves& edges) {
  const int right = std::max(edges.upper.front().x, edges.lower.front().x);
  const int left = std::min(edges.upper.back().x, edges.lower.back().x);
  const int top = OutermostEndRow(edges.upper, PageEdge::kUpper);
  const int bottom = OutermostEndRow(edges.lower, PageEdge::kLower);
  // Gutter end first, in the same order as the full curves.
  return {{{right, top}, {left, top}}, {{right, bottom}, {left, bottom}}};
}

}  // namespace

std::optional<EdgeCurves> RefineEdgeCurves(EdgeCurves edges, const cv::Mat& image) {
  constexpr std::size_t kFewestPointsToFit = 100;
  StraightenEdgeDetours(edges, image.cols);
  for (const PageEdge edge : kBothEdges) Smooth(edges[edge], edge);
  CutAtGutter(edges, image.size());
  StraightenCurledEdges(edges, image.cols);
  // Short edges return here as they are, without the outer cut or the matching test.
  if (std::min(edges.upper.size(), edges.lower.size()) < kFewestPointsToFit) return edges;

  edges = FitPageSides(edges, image);
  for (const PageEdge edge : kBothEdges) edges[edge] = WithoutHooks(edges[edge], edge);
  // Must precede the comparison: both EdgesMatch and RectangleAround read the first point of each
  // edge.
  if (edges.upper.empty() || edges.lower.empty()) return std::nullopt;
  return EdgesMatch(edges, image.cols) ? edges : RectangleAround(edges);
}

}  // namespace kcv
