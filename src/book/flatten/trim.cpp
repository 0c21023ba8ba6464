// Heads are judged by single steps within the first third of an edge, tails by a smoothed slope within the last third.
// Whatever is cut from one edge is matched on the other, since the stretch joins their points pair by pair.
#include "book/flatten/trim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "book/flatten/curve.h"
#include "core/numeric.h"

namespace kcv {
namespace {

// The direction of a head is taken between its first point and this one.
constexpr int kHeadProbe = 30;
constexpr int kUsualHeadCut = 5;

// An edge may start this many columns before the other, or have this many more points.
constexpr int kMismatchAllowed = 100;

int HeadRise(const Contour& edge) { return edge[kHeadProbe].y - edge.front().y; }

// The points to cut from a head that `isBent` and ends at the first rise for which `endsBend` holds. None when that is
// nearly a third of the edge.
template <class Test>
int HeadCut(const Contour& edge, bool isBent, const Test& endsBend) {
  constexpr int kMargin = 10;
  const int third = PointCount(edge) / 3;
  const int cut = isBent ? FindStep(edge, kUsualHeadCut, third, endsBend) : kUsualHeadCut;
  return cut + kMargin > third ? 0 : cut;
}

void DropBentHeads(EdgeCurves& edges) {
  constexpr int kSteepClimb = 20;
  constexpr int kCliffRise = 10;
  const int upperRise = HeadRise(edges.upper);
  const int lowerRise = HeadRise(edges.lower);
  const bool climbsSteeply = upperRise <= -kSteepClimb;
  const auto endsClimb = [&](int rise) { return climbsSteeply && std::abs(rise) < 2; };
  const auto endsUpperBend = [&](int rise) { return (upperRise >= 0 && rise < kCliffRise) || endsClimb(rise); };
  const auto endsLowerBend = [&](int rise) { return (lowerRise == 0 && rise > kCliffRise) || endsClimb(rise); };
  DropHead(edges.upper, HeadCut(edges.upper, upperRise >= 0 || climbsSteeply, endsUpperBend));
  DropHead(edges.lower, HeadCut(edges.lower, lowerRise <= 0, endsLowerBend));
}

// Drops all up to the end of the first run of big steps. The very first step counts only when there is no other.
void DropFirstBigSteps(Contour& edge) {
  const auto isBig = [](int rise) { return std::abs(rise) > 2; };
  const int third = PointCount(edge) / 3;
  const int run = FindStep(edge, 1, third, isBig);
  DropHead(edge, FindStep(edge, run < third ? run : 0, third, [&](int rise) { return !isBig(rise); }));
}

void AlignStarts(EdgeCurves& edges) {
  const int start = std::max(edges.upper.front().x, edges.lower.front().x);
  for (const PageEdge which : kBothEdges) {
    if (start - edges[which].front().x <= kMismatchAllowed) continue;
    std::erase_if(edges[which], [&](cv::Point point) { return point.x < start; });
  }
}

// The number of points from where the last third of the edge grows three times as steep as its mean; 0 when it does so
// in the first half of that third.
int MeasureEdgeTail(const Contour& edge) {
  constexpr int kWindow = 5;
  constexpr int kUnmeasuredEnd = 7;
  constexpr double kLevelSlope = 0.01;
  std::vector<float> slopes;
  float slope = 0;
  float total = 0;
  for (int index = 2 * PointCount(edge) / 3; index < PointCount(edge) - kUnmeasuredEnd; ++index) {
    slope = (slope + static_cast<float>(edge[index + kWindow].y - edge[index].y)) / kWindow;
    slopes.push_back(slope);
    total += slope;
  }
  const int third = PointCount(edge) / 3;
  const float mean = std::abs(total) / static_cast<float>(third);
  if (mean < kLevelSlope) return 0;

  const int count = static_cast<int>(slopes.size());
  int gentle = 0;
  while (gentle < count - kWindow && std::abs(slopes[gentle]) < 3 * mean) ++gentle;
  return gentle < count / 2 ? 0 : count - gentle;
}

// The first point never counts.
int CountPointsBeyond(const Contour& edge, int column) {
  return static_cast<int>(std::count_if(edge.begin() + 1, edge.end(), [&](cv::Point at) { return at.x > column; }));
}

// Edges that would end close together after a common cut get that cut. Otherwise an edge is cut to where the other
// ends, if the other has no tail.
EdgePair<int> AlignTailCuts(const EdgeCurves& edges, EdgePair<int> tails) {
  constexpr float kCommonShare = 0.85F;
  constexpr double kCloseEnds = 0.052;
  const int common = TruncToInt(std::min(tails.upper, tails.lower) * double{kCommonShare});
  const int upperEnd = edges.upper[StepCount(edges.upper) - common].x;
  const int lowerEnd = edges.lower[StepCount(edges.lower) - common].x;
  if (PointCount(edges.upper) * kCloseEnds > std::abs(upperEnd - lowerEnd)) return {common, common};

  const int shear = (edges.lower.front().x - edges.upper.front().x) / 2;
  if (tails.upper == 0) tails.lower = CountPointsBeyond(edges.lower, upperEnd + shear);
  if (tails.lower == 0) tails.upper += 1 + CountPointsBeyond(edges.upper, lowerEnd - shear);
  return tails;
}

// The number of points with which `edge` spans no more columns than `other`.
int CountToMatch(const Contour& edge, const Contour& other) {
  return StepCount(edge) - std::max(ColumnSpan(edge) - ColumnSpan(other), 0);
}

}  // namespace

bool TrimEdgeHeads(EdgeCurves& edges) {
  if (FewerPoints(edges) <= kHeadProbe) return false;
  DropBentHeads(edges);
  DropFirstBigSteps(edges.upper);
  DropFirstBigSteps(edges.lower);
  AlignStarts(edges);
  return FewerPoints(edges) > kShortEdge;
}

bool TrimEdgeTails(EdgeCurves& edges) {
  constexpr int kShortestTail = 10;
  const EdgePair<int> tails{MeasureEdgeTail(edges.upper), MeasureEdgeTail(edges.lower)};
  if (std::max(tails.upper, tails.lower) < kShortestTail) return true;
  const EdgePair<int> cuts = AlignTailCuts(edges, tails);
  DropTail(edges.upper, cuts.upper);
  DropTail(edges.lower, cuts.lower);
  if (FewerPoints(edges) == 0) return false;

  const EdgePair<int> matching{CountToMatch(edges.upper, edges.lower), CountToMatch(edges.lower, edges.upper)};
  if (std::min(matching.upper, matching.lower) < 0) return false;
  const int upperSurplus = PointCount(edges.upper) - PointCount(edges.lower);
  if (upperSurplus > kMismatchAllowed) edges.upper.resize(matching.upper);
  if (upperSurplus < -kMismatchAllowed) edges.lower.resize(matching.lower);
  return FewerPoints(edges) > kShortEdge;
}

void TrimSpineHooks(EdgeCurves& edges, int columns) {
  constexpr int kBorderColumns = 20;
  if (FewerPoints(edges) < columns / 4) return;
  if (std::max(edges.upper.front().x, edges.lower.front().x) > kBorderColumns) return;
  const int steps = std::min(columns / 4, FewerPoints(edges) - 1);
  EdgePair<int> descent;
  for (int step = 0; step < steps && (descent.upper == 0 || descent.lower == 0); ++step) {
    if (StepRise(edges.upper, step) > 0) descent.upper = step;
    if (StepRise(edges.lower, step) > 0) descent.lower = step;
  }
  const int cut = std::min(descent.upper, descent.lower);
  DropHead(edges.upper, cut);
  DropHead(edges.lower, cut);
}

}  // namespace kcv
