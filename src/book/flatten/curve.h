// A curve is a list of points from left to right. Step k leads from point k to point k + 1, and its rise is the change
// in y, so a positive rise goes down the picture.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "book/edge_pair.h"

namespace kcv {

inline int PointCount(const Contour& curve) { return static_cast<int>(curve.size()); }

// The point count of the shorter edge, and of the longer.
inline int FewerPoints(const EdgeCurves& edges) { return std::min(PointCount(edges.upper), PointCount(edges.lower)); }
inline int MorePoints(const EdgeCurves& edges) { return std::max(PointCount(edges.upper), PointCount(edges.lower)); }

inline int StepCount(const Contour& curve) { return std::max(PointCount(curve) - 1, 0); }

inline int StepRise(const Contour& curve, int step) { return curve[step + 1].y - curve[step].y; }

// How far the last point lies to the right of the first. The curve must have points.
inline int ColumnSpan(const Contour& curve) { return curve.back().x - curve.front().x; }

// The rows that the curve travels, upward and downward alike.
inline int RowsTravelled(const Contour& curve) {
  int rows = 0;
  for (int step = 0; step < StepCount(curve); ++step) rows += std::abs(StepRise(curve, step));
  return rows;
}

// The first step from `begin` up to `end` whose rise satisfies `test`; `end` when there is none, or `begin` if that is
// the larger.
template <class Test>
int FindStep(const Contour& curve, int begin, int end, const Test& test) {
  int step = begin;
  while (step < end && !test(StepRise(curve, step))) ++step;
  return step;
}

// These two empty a curve that has fewer than `count` points.
inline void DropHead(Contour& curve, int count) {
  curve.erase(curve.begin(), curve.begin() + std::min(count, PointCount(curve)));
}
inline void DropTail(Contour& curve, int count) { curve.resize(std::max(PointCount(curve) - count, 0)); }

inline bool InColumnOrder(cv::Point a, cv::Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

}  // namespace kcv
