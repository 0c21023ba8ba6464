// The outline is opened at the two points nearest to the right border, which leaves the *rim*: upper edge, outer side,
// lower edge. The outer corners are the points of the rim that are farthest from a viewpoint halfway down the gutter.
// When they do not lie above each other, something sticks out on one side, and the search is repeated from closer by.
#include "book/landmarks/edge_split.h"

#include <algorithm>
#include <cstdlib>

#include "book/landmarks/edge_walk.h"
#include "core/contours.h"

namespace kcv {
namespace {

// So many points at each end of the rim are too near the gutter to be an outer corner.
constexpr int kGutterPoints = 100;

// A smaller step in the outline is roughness; a larger one, this far from the corner, is a page beneath.
constexpr int kLargestRoughness = 10;
constexpr int kLeastStepOffset = 30;

std::optional<Contour> DropShortContour(const std::optional<Contour>& outline) {
  constexpr std::size_t kShortestOutline = 2000;
  return outline && outline->size() >= kShortestOutline ? outline : std::nullopt;
}

// Points on the right border belong to the picture's frame, not to the book.
int NearestToRightBorder(const Contour& outline, int imageWidth, int row) {
  constexpr int kFrameWidth = 20;
  int nearest = 0;
  double least = 10'000;
  for (int index = 0; index <= LastIndex(outline); ++index) {
    if (outline[index].x > imageWidth - kFrameWidth) continue;
    const double distance = Distance(outline[index], cv::Point(imageWidth, row));
    if (distance < least) {
      least = distance;
      nearest = index;
    }
  }
  return nearest;
}

// The index of the first point in `walk` that is farther from `viewpoint` than many eligible ones after it.
template <class Eligible>
std::optional<int> FarthestPoint(const Contour& rim, const Walk& walk, cv::Point2f viewpoint, Eligible isEligible) {
  constexpr int kMostMisses = 50;
  std::optional<int> farthest;
  double most = 0;
  int misses = 0;
  for (const int index : walk) {
    if (!isEligible(rim[index])) continue;
    if (const double distance = Distance(rim[index], viewpoint); distance > most) {
      most = distance;
      farthest = index;
      misses = 0;
    } else if (++misses > kMostMisses) {
      break;
    }
  }
  return farthest;
}

// Where to search from next; nothing when the corners lie above each other, or the viewpoint has caught up with them.
std::optional<float> CloserViewpoint(float viewpoint, EdgePair<float> cornerColumn) {
  constexpr float kCaughtUp = 40;
  constexpr float kAligned = 60;
  constexpr float kFarApart = 100;
  constexpr float kLongStride = 30;
  constexpr float kShortStride = 10;
  const float offset = std::abs(cornerColumn.upper - cornerColumn.lower);
  if (viewpoint - (cornerColumn.upper + cornerColumn.lower) / 2 < kCaughtUp || offset < kAligned) return std::nullopt;
  return std::max(cornerColumn.upper, cornerColumn.lower) - (offset > kFarApart ? kLongStride : kShortStride);
}

// `rims` is the rim as seen from each of its ends, and so are the indices returned.
EdgePair<int> FindOuterCorners(const EdgeCurves& rims, EdgePair<cv::Point2f> gutter, int imageWidth) {
  constexpr int kMostPasses = 10;
  const float height = gutter.lower.y - gutter.upper.y;
  const float firstColumn = GutterColumn(imageWidth) - height / 3;
  EdgePair<int> corner{kGutterPoints, kGutterPoints - 1};
  EdgePair<float> column{firstColumn, firstColumn};
  std::optional<float> viewColumn = imageWidth;

  for (int pass = 0; pass < kMostPasses && viewColumn; ++pass) {
    const cv::Point2f viewpoint(*viewColumn, (gutter.upper.y + gutter.lower.y) / 2);
    for (const PageEdge edge : kBothEdges) {
      const auto isEligible = [&](cv::Point point) {
        return point.x <= std::min(column[edge], viewpoint.x) &&
               Outward(edge) * (gutter[edge].y - point.y) <= height / 4;
      };
      const Walk upToOtherCorner = FromGutter(corner[edge], LastIndex(rims[edge]) - corner[Opposite(edge)] - 1);
      corner[edge] = FarthestPoint(rims[edge], upToOtherCorner, viewpoint, isEligible).value_or(corner[edge]);
      column[edge] = rims[edge][corner[edge]].x;
    }
    viewColumn = CloserViewpoint(viewpoint.x, column);
  }
  return corner;
}

// The last step away from the page that the edge takes within `reach` columns of its corner.
std::optional<int> FindStepAlongEdge(const Contour& rim, PageEdge edge, int corner, int reach) {
  const cv::Point start = rim[corner];
  cv::Point tracked = start;
  std::optional<int> step;
  for (int index = corner; index > 0 && rim[index].x <= start.x + reach; --index) {
    const cv::Point point = rim[index];
    if (point.x <= tracked.x) continue;
    const int rise = Rise(edge, tracked.y, point.y);
    if (rise > -kLargestRoughness) tracked = point;
    if (rise > kLargestRoughness && Rise(edge, start.y, point.y) > kLeastStepOffset) step = index;
  }
  return step;
}

// The column of the last step to the left that the outer side takes within `reach` of the corner.
std::optional<int> FindStepAlongSide(const Contour& rim, PageEdge edge, int corner, cv::Size reach) {
  const cv::Point start = rim[corner];
  cv::Point tracked = start;
  std::optional<int> column;
  for (const int index : FromGutter(corner, LastIndex(rim))) {
    const cv::Point point = rim[index];
    if (Rise(edge, point.y, start.y) > reach.height) break;
    if (edge == PageEdge::kLower && start.x - point.x > reach.width) break;
    if (Rise(edge, tracked.y, point.y) >= 0) continue;
    const int advance = tracked.x - point.x;
    if (advance > -kLargestRoughness) tracked = point;
    if (advance > kLargestRoughness && start.x - point.x > kLeastStepOffset) column = point.x;
  }
  return column;
}

// A corner with a piece missing is squared off: the edge leaves the rim at `index`, and runs level to `levelUpTo`.
struct OuterCorner {
  int index = 0;
  int levelUpTo = 0;
};

OuterCorner RefineCornerIndex(const Contour& rim, PageEdge edge, int corner, cv::Size image) {
  const cv::Size reach = image / 10;
  if (const std::optional<int> step = FindStepAlongEdge(rim, edge, corner, reach.width)) return {*step, rim[corner].x};
  return {corner, FindStepAlongSide(rim, edge, corner, reach).value_or(rim[corner].x)};
}

Contour EdgeUpTo(const Contour& rim, OuterCorner corner) {
  Contour curve(rim.begin(), rim.begin() + corner.index + 1);
  const cv::Point end = curve.back();
  if (end.x == corner.levelUpTo) return curve;
  for (int x = end.x; x >= corner.levelUpTo; --x) curve.emplace_back(x, end.y);
  return curve;
}

}  // namespace

std::optional<Contour> FindLargestPageContour(const cv::Mat& mask) {
  return DropShortContour(LargestOuterContour(mask));
}

std::optional<EdgeCurves> SplitContourIntoEdgeCurves(const Contour& outline, cv::Size image) {
  if (outline.empty()) return std::nullopt;
  const auto [highest, lowest] = std::ranges::minmax(outline, {}, &cv::Point::y);
  const int top = NearestToRightBorder(outline, image.width, highest.y);
  const int bottom = NearestToRightBorder(outline, image.width, lowest.y);
  Contour rim = ArcOf(outline, top, bottom);
  rim.pop_back();
  if (static_cast<int>(rim.size()) <= 2 * kGutterPoints) return std::nullopt;

  const EdgeCurves rims{rim, Contour(rim.rbegin(), rim.rend())};
  const EdgePair<int> corners = FindOuterCorners(rims, {outline[top], outline[bottom]}, image.width);
  EdgeCurves edges;
  for (const PageEdge edge : kBothEdges) {
    edges[edge] = EdgeUpTo(rims[edge], RefineCornerIndex(rims[edge], edge, corners[edge], image));
  }
  if (!CheckEdgeCurves(edges)) return std::nullopt;
  return edges;
}

std::optional<EdgeCurves> ExtractEdgeCurves(const cv::Mat& mask) {
  const std::optional<Contour> outline = FindLargestPageContour(mask);
  return outline ? SplitContourIntoEdgeCurves(*outline, mask.size()) : std::nullopt;
}

bool CheckEdgeCurves(const EdgeCurves& edges) {
  constexpr int kTallestShape = 2;
  constexpr double kWidthTolerance = 0.15;
  constexpr double kHeightTolerance = 0.2;
  constexpr int kLeastHeight = 300;
  const int height = GutterHeight(edges);
  const int meanWidth = (EdgeWidth(edges.upper) + EdgeWidth(edges.lower)) / 2;
  return meanWidth != 0 && height / meanWidth <= kTallestShape &&
         std::abs(EdgeWidth(edges.upper) - EdgeWidth(edges.lower)) <= kWidthTolerance * height &&
         std::abs(OuterHeight(edges) - height) <= kHeightTolerance * height && OuterHeight(edges) >= kLeastHeight;
}

}  // namespace kcv
