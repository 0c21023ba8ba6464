// The paper is farthest from the camera in the gutter, so that is where the two edges come closest to each other. That
// narrowing is approached twice, from this page's crests and from the facing page's, since each walk stops at the
// first waist it finds. The chosen corners are then moved out of any stretch that runs along the gutter itself, and
// onto a step in the edge if there is one: the place where this page ends and a lower one shows.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "book/landmarks/edge_walk.h"
#include "book/landmarks/gutter.h"

namespace kcv {
namespace {

// Between neighbouring columns.
constexpr int kLeastStep = 6;

// No gutter is sought left of this.
int LeftmostGutterColumn(cv::Size image) { return 3 * image.width / 4; }

// The indices of an edge between the facing page's crest and this page's.
struct Valley {
  int first = 0;
  int last = 0;
};

Valley FindValley(const EdgeCurves& edges, PageEdge edge, cv::Size image) {
  const Contour& curve = edges[edge];
  const int gutter = GutterColumn(image.width);
  // Failing a crest of this page, the valley runs to the upper edge's gutter end or the lower edge's outer end; a crest
  // found there is taken for no crest, and the walk goes on past it.
  const int noCrest = edge == PageEdge::kUpper ? 0 : LastIndex(curve);
  const std::optional<int> crest = FindCrest(curve, edge, TowardsGutter(0, LastIndex(curve)),
                                             {LeftmostGutterColumn(image), gutter}, {noCrest, noCrest});

  // Failing a facing page, the valley starts as many points from the outer side as the upper edge has.
  int first = LastIndex(curve) - LastIndex(edges.upper);
  if (ReachesFacingPage(edges, image.width)) {
    first = FindCrest(curve, edge, FromGutter(0, LastIndex(curve)), {.after = gutter}, {0, first}).value_or(first);
  }
  return {std::max(first, 0), crest.value_or(noCrest)};
}

struct Approach {
  int index = 0;
  float distance = 0;
  bool passed = false;  // The walk went on until it was clearly receding.
};

// Where the walk first comes closest to `target`.
std::optional<Approach> ClosestApproach(const Contour& curve, const Walk& walk, cv::Point target) {
  constexpr int kMissesWhenReceding = 20;
  std::optional<Approach> closest;
  int misses = 0;
  for (const int index : walk) {
    const auto distance = static_cast<float>(Distance(curve[index], target));
    if (!closest || distance <= closest->distance) {
      closest = {index, distance};
      misses = 0;
    } else if (++misses == kMissesWhenReceding) {
      closest->passed = true;
      break;
    }
  }
  return closest;
}

EdgePair<int> WaistFromOwnPage(const EdgeCurves& edges, EdgePair<Valley> valley) {
  const Walk upperWalk = TowardsGutter(std::max(valley.upper.first, 1), valley.upper.last);
  const Walk lowerWalk = TowardsGutter(valley.lower.first, valley.lower.last);
  EdgePair<int> waist;
  std::optional<float> narrowest;
  for (const int lower : lowerWalk) {
    const std::optional<Approach> upper = ClosestApproach(edges.upper, upperWalk, edges.lower[lower]);
    if (!upper || (narrowest && upper->distance > *narrowest)) continue;
    narrowest = upper->distance;
    waist = {upper->index, lower};
    if (upper->passed) break;
  }
  if (const auto lower = ClosestApproach(edges.lower, lowerWalk, edges.upper[waist.upper])) waist.lower = lower->index;
  return waist;
}

// Starts from `lowerPoint`, the best that is known of the lower edge.
EdgePair<int> WaistFromFacingPage(const EdgeCurves& edges, EdgePair<Valley> valley, cv::Point lowerPoint) {
  const Walk upperWalk = FromGutter(valley.upper.first, valley.upper.last);
  const Walk lowerWalk = FromGutter(valley.lower.first, std::min(valley.lower.last, LastIndex(edges.lower) - 1));
  EdgePair<int> waist;
  const std::optional<Approach> upper = ClosestApproach(edges.upper, upperWalk, lowerPoint);
  if (upper) waist = {upper->index, LastIndex(edges.lower)};
  const std::optional<Approach> lower = ClosestApproach(edges.lower, lowerWalk, edges.upper[waist.upper]);
  if (lower && (!upper || lower->distance <= upper->distance)) waist.lower = lower->index;
  return waist;
}

// A corner is doubted when the two are not above each other, or when it lies well before the expected gutter.
EdgePair<int> ReplaceDoubtfulCorners(const EdgeCurves& edges, EdgePair<int> corners, EdgePair<int> alternatives,
                                     cv::Size image) {
  constexpr int kSamePlace = 10;
  constexpr int kMostMisalignment = 50;
  constexpr int kMostShortfall = 40;
  const int gutter = GutterColumn(image.width);
  for (const PageEdge edge : kBothEdges) {
    const cv::Point corner = edges[edge][corners[edge]];
    const cv::Point alternative = edges[edge][alternatives[edge]];
    const int misalignment = std::abs(edges.upper[corners.upper].x - edges.lower[corners.lower].x);
    const bool doubtful = misalignment > kMostMisalignment || corner.x < gutter - kMostShortfall;
    if (!doubtful || std::abs(corners[edge] - alternatives[edge]) <= kSamePlace) continue;
    if (std::abs(corner.x - gutter) < std::abs(alternative.x - gutter) ||
        Rise(edge, alternative.y, corner.y) < image.height / 100) {
      corners[edge] = alternatives[edge];
    }
  }
  return corners;
}

int MoveTowardsImageCorner(const Contour& curve, PageEdge edge, int corner, cv::Size image) {
  const cv::Point imageCorner(image.width, edge == PageEdge::kUpper ? 0 : image.height);
  float least = image.width;
  int nearest = corner;
  for (int index = corner; index <= LastIndex(curve) && curve[index].x >= LeftmostGutterColumn(image); ++index) {
    const auto distance = static_cast<float>(Distance(curve[index], imageCorner));
    if (distance < least) {
      least = distance;
      nearest = index;
    }
  }
  return nearest;
}

// The top of the last step by which the edge climbs from `corner` on; `corner` itself when it climbs without steps.
// Nothing when it does not climb. Only the columns from `leftmostColumn` on are followed: the upper edge's walk ends
// where it first leaves them, while the lower edge's passes over such points and stops short of the outer end.
std::optional<int> FollowClimb(const Contour& curve, PageEdge edge, int corner, int leftmostColumn) {
  constexpr int kLeastClimb = 10;
  const bool isUpper = edge == PageEdge::kUpper;
  const int lastFollowed = isUpper ? LastIndex(curve) : LastIndex(curve) - 1;
  const cv::Point start = curve[corner];
  cv::Point previous = start;
  std::optional<int> top;
  for (int index = corner + 1; index <= lastFollowed; ++index) {
    const cv::Point point = curve[index];
    if (point.x < leftmostColumn) {
      if (isUpper) break;
      continue;
    }
    if (point.x != previous.x - 1) continue;
    const int climb = Rise(edge, start.y, point.y);
    if (climb > kLeastClimb && !top) top = corner;
    if (std::abs(point.y - previous.y) >= kLeastStep) {
      if (climb <= 0) break;
      top = index;
    }
    previous = point;
  }
  return top;
}

// The foot of the first step on the gutter's side of `corner`, if that step leads outward; otherwise `corner`.
int FootOfFacingStep(const Contour& curve, PageEdge edge, int corner) {
  int foot = corner;
  for (const int index : TowardsGutter(edge == PageEdge::kUpper ? 1 : 0, corner - 1)) {
    const cv::Point point = curve[index];
    if (point.x != curve[foot].x + 1) continue;
    if (std::abs(point.y - curve[foot].y) >= kLeastStep) {
      return Rise(edge, curve[corner].y, point.y) > 0 ? foot : corner;
    }
    foot = index;
  }
  return corner;
}

int MoveOntoStep(const Contour& curve, PageEdge edge, int corner, cv::Size image) {
  const int leftmost = LeftmostGutterColumn(image);
  const std::optional<int> top = curve[corner].x > leftmost ? FollowClimb(curve, edge, corner, leftmost) : std::nullopt;
  return top ? *top : FootOfFacingStep(curve, edge, corner);
}

}  // namespace

EdgePair<int> FindGutterCorners(const EdgeCurves& edges, cv::Size image) {
  const EdgePair<Valley> valley{FindValley(edges, PageEdge::kUpper, image), FindValley(edges, PageEdge::kLower, image)};
  const EdgePair<int> waist = WaistFromOwnPage(edges, valley);
  const EdgePair<int> alternative = WaistFromFacingPage(edges, valley, edges.lower[waist.lower]);
  EdgePair<int> corners = ReplaceDoubtfulCorners(edges, waist, alternative, image);
  for (const PageEdge edge : kBothEdges) {
    corners[edge] = MoveTowardsImageCorner(edges[edge], edge, corners[edge], image);
    corners[edge] = MoveOntoStep(edges[edge], edge, corners[edge], image);
  }
  return corners;
}

}  // namespace kcv
