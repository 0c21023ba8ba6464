// A page's edge is smooth, so a jump marks where the outline leaves it for a hand, the table or the facing page. The
// gutter shows as a notch between two jumps or, where the paper bends gently, as a reversal of the slope.
//
// Each point of an edge later becomes one column of the flat page. Sloping paper is foreshortened, so it is given more
// points than it has columns.
#include "book/flatten/repair.h"

#include <algorithm>
#include <cmath>

#include "book/flatten/curve.h"
#include "core/numeric.h"

namespace kcv {
namespace {

bool IsJump(int rise) { return std::abs(rise) > 1; }

void CutTailAtJump(Contour& edge) {
  constexpr int kAlwaysDropped = 5;
  constexpr int kSteepestRise = 3;
  const int half = PointCount(edge) / 2;
  const int end = std::max(PointCount(edge) - kAlwaysDropped, half);
  const int jump = FindStep(edge, half, end, [](int rise) { return std::abs(rise) > kSteepestRise; });
  edge.resize(std::min(jump + 1, end));
}

// From the first jump of the first `steps` steps to the last one, or to a cliff. It holds at least one step.
cv::Range FindNotch(const Contour& edge, int steps) {
  constexpr int kCliffRise = 5;
  cv::Range notch(0, 0);
  for (int step = 0; step < steps; ++step) {
    const int rise = StepRise(edge, step);
    if (!IsJump(rise) || edge[step + 1].x - edge[step].x != 1) continue;
    (notch.start == 0 ? notch.start : notch.end) = step;
    if (std::abs(rise) > kCliffRise) break;
  }
  return {notch.start, std::max(notch.end, notch.start + 1)};
}

// The index of the notch's tip, if its two flanks agree on how deep that lies; otherwise of its start.
int NotchTip(const Contour& edge, cv::Range notch, PageEdge which) {
  constexpr int kNarrowestNotch = 5;
  int down = 0;
  int up = 0;
  for (int step = notch.start; step < notch.end; ++step) {
    down += std::max(StepRise(edge, step), 0);
    up += std::max(-StepRise(edge, step), 0);
  }
  const cv::Point left = edge[notch.start];
  const cv::Point right = edge[notch.end];
  const int depthFromLeft = left.y + down;
  const int depthFromRight = right.y + up;
  const bool flanksAgree = std::abs(depthFromLeft - depthFromRight) < std::min(depthFromLeft, depthFromRight) / 10;
  if (!flanksAgree || right.x - left.x <= kNarrowestNotch) return notch.start;

  const int tipRow = (left.y + right.y - Outward(which) * (down + up)) / 2;
  int tip = notch.start;
  for (int index = notch.start; index < notch.end; ++index) {
    if (std::abs(edge[index].y - tipRow) <= std::abs(edge[tip].y - tipRow)) tip = index;
  }
  return tip;
}

// The step at which the slope first changes sign, if the first eighth of the edge clearly slopes both ways; else 0.
int FirstReversal(const Contour& edge) {
  constexpr int kStrayRises = 10;
  const int eighth = PointCount(edge) / 8;
  int down = 0;
  int up = 0;
  for (int step = 0; step < eighth; ++step) {
    down += StepRise(edge, step) > 0 ? 1 : 0;
    up += StepRise(edge, step) < 0 ? 1 : 0;
  }
  if (std::min(down, up) <= kStrayRises) return 0;
  return std::max(FindStep(edge, 0, eighth, [](int rise) { return rise > 0; }),
                  FindStep(edge, 0, eighth, [](int rise) { return rise < 0; }));
}

int PathLength(const Contour& edge) { return StepCount(edge) + RowsTravelled(edge); }

// Spreads `extra` points, or their removal if it is negative, over the edge in proportion to its rises.
Contour Lengthened(const Contour& edge, int extra) {
  const float extraPerRow = static_cast<float>(extra) / static_cast<float>(std::max(RowsTravelled(edge), 1));
  Contour lengthened;
  float owed = 0;
  for (int step = 0; step < StepCount(edge); ++step) {
    int repeats = 0;
    if (const int rows = std::abs(StepRise(edge, step)); rows != 0) {
      owed += static_cast<float>(rows) * extraPerRow;
      const bool isDue = RoundToInt(owed) >= 1;
      if (extra < 0 && !isDue) repeats = -1;
      if (extra >= 0 && isDue) repeats = TruncToInt(owed);
      owed -= static_cast<float>(repeats);
    }
    lengthened.insert(lengthened.end(), 1 + repeats, edge[step]);
  }
  return lengthened;
}

}  // namespace

void CleanEdgeCurve(Contour& edge, PageEdge which) {
  const int half = PointCount(edge) / 2;
  CutTailAtJump(edge);
  if (StepCount(edge) == 0) return;
  DropHead(edge, NotchTip(edge, FindNotch(edge, std::min(half, StepCount(edge))), which));
  DropHead(edge, FirstReversal(edge));
}

void ReshapeEdgeHead(Contour& edge) {
  constexpr int kSlopeSteps = 150;
  if (StepCount(edge) == 0) return;
  const int quarter = PointCount(edge) / 4;
  const int jump = FindStep(edge, 0, quarter, IsJump);
  const int anchor = jump < quarter ? jump + 1 : 1;
  const int slopeEnd = std::min(anchor + kSlopeSteps, StepCount(edge));
  const double slope = (edge[slopeEnd].y - edge[anchor].y) / double{kSlopeSteps};
  // Paper grows steeper towards the gutter, hence a power a little above 1.
  for (int distance = 1; distance <= anchor; ++distance) {
    edge[anchor - distance].y = edge[anchor].y - TruncToInt(distance * std::sqrt(std::sqrt(distance)) * slope);
  }
}

void RepairEdgePair(EdgeCurves& edges) {
  for (const PageEdge which : kBothEdges) {
    CleanEdgeCurve(edges[which], which);
    ReshapeEdgeHead(edges[which]);
  }
}

Contour FillVerticalGaps(const Contour& edge) {
  Contour filled;
  for (int step = 0; step < StepCount(edge); ++step) {
    const int rise = StepRise(edge, step);
    filled.push_back(edge[step]);
    for (int row = 1; row < std::abs(rise); ++row) filled.push_back(edge[step] + cv::Point(0, rise < 0 ? -row : row));
  }
  return filled;
}

EdgeCurves BalanceEdgePair(EdgeCurves edges) {
  const bool lowerIsShorter = edges.lower.size() < edges.upper.size();
  Contour& shorter = lowerIsShorter ? edges.lower : edges.upper;
  const Contour& longer = lowerIsShorter ? edges.upper : edges.lower;
  shorter = Lengthened(shorter, PathLength(longer) - PathLength(shorter));
  return edges;
}

}  // namespace kcv
