// The curves that level lines of a page follow between its two edges.
#pragma once

#include <vector>

#include "book/edge_pair.h"

namespace kcv {

// Curves from the top of a page to its bottom, all with the same number of points.
using CurveFamily = std::vector<Contour>;

// Repeats points of the shorter edge until both have as many. Neither may be empty.
EdgeCurves EqualisePointCounts(const EdgeCurves& edges);

// The two edges, with equal point counts, and 19 curves between them. Neither may be empty.
CurveFamily InterpolateCurveFamily(const EdgeCurves& edges);

}  // namespace kcv
