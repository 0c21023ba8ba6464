// The landmarks of a page: points along its upper and its lower edge.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

using LandmarkCurve = std::vector<cv::Point2f>;

// In pixels of the photograph. Both curves run from the gutter to the outer side: leftwards on a left page.
using Landmarks = EdgePair<LandmarkCurve>;

// Whether each edge has at least its two ends, as every step after finding them requires.
template <class Curve>
bool HasBothEnds(const EdgePair<Curve>& edges) {
  return edges.upper.size() >= 2 && edges.lower.size() >= 2;
}

inline Landmarks EndsOf(const Landmarks& edges) {
  return {{edges.upper.front(), edges.upper.back()}, {edges.lower.front(), edges.lower.back()}};
}

// Both edges, with `convert` applied to each point.
template <class Result, class Curve, class Convert>
Result ConvertPoints(const EdgePair<Curve>& edges, const Convert& convert) {
  Result result;
  for (const PageEdge edge : kBothEdges) {
    for (const auto& point : edges[edge]) result[edge].push_back(convert(point));
  }
  return result;
}

}  // namespace kcv
