// Turns the raw edges of an outline into two curves that a page can be stretched between. An edge's head is its left
// end, at the gutter, and its tail the outer end.
#pragma once

#include "book/edge_pair.h"

namespace kcv {

// Cuts off what does not belong to the page: the tail from its first jump on, and the head up to the gutter.
void CleanEdgeCurve(Contour& edge, PageEdge which);

// Replaces the head, up to its first jump, by a continuation of the edge's own slope.
void ReshapeEdgeHead(Contour& edge);

// Both of the above, for both edges.
void RepairEdgePair(EdgeCurves& edges);

// Adds points until no step rises by more than one row. The last point is dropped.
Contour FillVerticalGaps(const Contour& edge);

// Repeats or drops sloping points of the edge with fewer points, so that its path is about as long as the other's. Its
// last point is dropped.
EdgeCurves BalanceEdgePair(EdgeCurves edges);

}  // namespace kcv
