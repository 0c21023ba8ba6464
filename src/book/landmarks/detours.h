// Repairing the edges of a left page where the outline went round something else.
#pragma once

#include "book/edge_pair.h"

namespace kcv {

// Replaces each detour in the outer three quarters of the image, such as a finger across the edge, by its chord. The
// search starts at the outer end, and the further from there a detour lies, the deeper it must be.
void StraightenEdgeDetours(EdgeCurves& edges, int imageWidth);

// An edge that curls into the page in the gutter's half of the image becomes a level line of two points.
void StraightenCurledEdges(EdgeCurves& edges, int imageWidth);

}  // namespace kcv
