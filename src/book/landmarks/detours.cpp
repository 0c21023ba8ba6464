// A page's edge is nearly level, so a stretch whose path is more than one and a half times its width is not paper. All
// stretches are tried. A wider one replaces the best so far when it winds more, or when its added part winds too.
#include "book/landmarks/detours.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "book/landmarks/edge_walk.h"
#include "core/numeric.h"

namespace kcv {
namespace {

constexpr float kMostWinding = 1.5F;

struct Stretch {
  int first = 0;
  int last = 0;
  float path = 0;
  float width = 0;
  float winding = 0;  // Path per width.

  bool Outdoes(const Stretch& best) const {
    return winding > best.winding ||
           (winding > kMostWinding && (path - best.path) / (width - best.width) > kMostWinding);
  }
};

// The length of the step after each point, for as long as the points are `inRange`.
template <class InRange>
std::vector<double> StepLengths(const Contour& curve, InRange inRange) {
  std::vector<double> steps;
  for (int index = 0; index < LastIndex(curve) && inRange(curve[index]); ++index) {
    steps.push_back(Distance(curve[index], curve[index + 1]));
  }
  return steps;
}

// The worst of the stretches over `steps` that wind more than `ordinaryWinding` and whose two ends `qualify`.
template <class Qualify>
std::optional<Stretch> FindDetour(const Contour& curve, const std::vector<double>& steps, float ordinaryWinding,
                                  Qualify qualify) {
  constexpr float kWidestRoughness = 10;
  const int count = static_cast<int>(steps.size());
  Stretch best{.winding = ordinaryWinding};
  for (int first = 0; first < count; ++first) {
    float path = 0;
    for (int last = first; last < count; ++last) {
      path += steps[last];
      const float width = std::abs(curve[last].x - curve[first].x) + 1;
      if (width <= kWidestRoughness || width <= best.width) continue;
      const Stretch stretch{first, last, path, width, path / width};
      if (stretch.Outdoes(best) && qualify(curve[first], curve[last])) best = stretch;
    }
  }
  if (best.winding <= kMostWinding) return std::nullopt;
  return best;
}

// One point in each column left of `right`, down to and including `left`, on the line from `from` through `to`.
Contour Chord(cv::Point from, cv::Point to, int right, int left) {
  const auto slope = static_cast<float>((from.y - to.y) / (from.x - to.x + 0.001));
  Contour chord;
  for (int x = right - 1; x >= left; --x) {
    // In float, like the slope: a row within float precision of a whole one is that row, so the slope's rounding
    // costs none.
    const float row = static_cast<float>(from.y) - static_cast<float>(from.x - x) * slope;
    chord.emplace_back(x, TruncToInt(row));
  }
  return chord;
}

// The end that the outline passes first gives way to the chord, and the other end stays.
void ReplaceByChord(Contour& curve, PageEdge edge, int innerIndex, int outerIndex) {
  const cv::Point inner = curve[innerIndex];
  const cv::Point outer = curve[outerIndex];
  const bool isUpper = edge == PageEdge::kUpper;
  const Contour chord = isUpper ? Chord(inner, outer, inner.x, outer.x) : Chord(outer, inner, inner.x, outer.x);
  const auto first = curve.begin() + innerIndex + (isUpper ? 0 : 1);
  curve.insert(curve.erase(first, first + (outerIndex - innerIndex)), chord.begin(), chord.end());
}

// False when there is none.
bool StraightenWorstDetour(Contour& curve, PageEdge edge, int lastColumn) {
  const Contour inwards(curve.rbegin(), curve.rend());
  const std::vector<double> steps = StepLengths(inwards, [&](cv::Point point) { return point.x <= lastColumn; });
  const std::optional<Stretch> detour = FindDetour(inwards, steps, 0, [](cv::Point, cv::Point) { return true; });
  if (detour) ReplaceByChord(curve, edge, LastIndex(curve) - detour->last, LastIndex(curve) - detour->first);
  return detour.has_value();
}

bool IsCurled(const Contour& curve, PageEdge edge, int firstColumn) {
  const std::vector<double> steps = StepLengths(curve, [&](cv::Point point) { return point.x >= firstColumn; });
  const auto leadsIntoPage = [&](cv::Point inner, cv::Point outer) { return Rise(edge, inner.y, outer.y) < 0; };
  return FindDetour(curve, steps, 1, leadsIntoPage).has_value();
}

}  // namespace

void StraightenEdgeDetours(EdgeCurves& edges, int imageWidth) {
  constexpr EdgePair<int> kMostDetours{20, 10};
  for (const PageEdge edge : kBothEdges) {
    for (int pass = 0; pass < kMostDetours[edge]; ++pass) {
      if (!StraightenWorstDetour(edges[edge], edge, 3 * imageWidth / 4)) break;
    }
  }
}

void StraightenCurledEdges(EdgeCurves& edges, int imageWidth) {
  for (const PageEdge edge : {PageEdge::kLower, PageEdge::kUpper}) {
    if (!IsCurled(edges[edge], edge, imageWidth / 2)) continue;
    const Contour& other = edges[Opposite(edge)];
    const int row = OutermostEndRow(edges[edge], edge);
    edges[edge] = {{other.front().x, row}, {other.back().x, row}};
  }
}

}  // namespace kcv
