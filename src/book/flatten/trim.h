// A harder trimming of repaired edges, for curves that an operator will see.
#pragma once

#include "book/edge_pair.h"

namespace kcv {

// Trimming stops once an edge has no more points than this.
inline constexpr int kShortEdge = 100;

// Cuts off bent and steep heads, and a head that starts far left of the other. False when that leaves a short edge.
bool TrimEdgeHeads(EdgeCurves& edges);

// Cuts off steep tails, so that both end at about the same column. Neither edge may be short. False when that leaves a
// short edge.
bool TrimEdgeTails(EdgeCurves& edges);

// Where both edges start at the left border of a picture `columns` wide, cuts them up to where they first run downward.
void TrimSpineHooks(EdgeCurves& edges, int columns);

}  // namespace kcv
