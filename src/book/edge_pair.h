// The two long edges of a book page, which is what every way of flattening it starts from.
#pragma once

#include "core/geometry.h"

namespace kcv {

// One thing for the upper edge and one for the lower: their points, an index into each, a length.
template <class T>
struct EdgePair {
  T upper{};
  T lower{};

  bool operator==(const EdgePair&) const = default;
};

// Both edges in whole pixels.
using EdgeCurves = EdgePair<Contour>;

enum class PageEdge { kUpper, kLower };

// The sign of a step in y that leaves the page across this edge.
constexpr int Outward(PageEdge edge) { return edge == PageEdge::kUpper ? -1 : 1; }

}  // namespace kcv
