// The two long edges of a book page, which is what every way of flattening it starts from.
#pragma once

#include <array>

#include "core/geometry.h"

namespace kcv {

enum class PageEdge { kUpper, kLower };

inline constexpr std::array kBothEdges{PageEdge::kUpper, PageEdge::kLower};

constexpr PageEdge Opposite(PageEdge edge) { return edge == PageEdge::kUpper ? PageEdge::kLower : PageEdge::kUpper; }

// The sign of a step in y that leaves the page across this edge.
constexpr int Outward(PageEdge edge) { return edge == PageEdge::kUpper ? -1 : 1; }

// One thing for the upper edge and one for the lower: their points, an index into each, a length.
template <class T>
struct EdgePair {
  T upper{};
  T lower{};

  T& operator[](PageEdge edge) { return edge == PageEdge::kUpper ? upper : lower; }
  const T& operator[](PageEdge edge) const { return edge == PageEdge::kUpper ? upper : lower; }

  bool operator==(const EdgePair&) const = default;
};

// Both edges in whole pixels.
using EdgeCurves = EdgePair<Contour>;

}  // namespace kcv
