// Reducing the edges of a page to a few pairs of landmarks that lie above each other.
#pragma once

#include "book/landmarks/landmarks.h"

namespace kcv {

// The number of strips between a fully sampled page's landmarks, which are one more.
inline constexpr int kLandmarkIntervals = 35;

// Equally many points on both edges, or two level lines of two points each when the edges are not those of one page.
// Each edge must have both ends.
Landmarks CleanLandmarkCurves(const Landmarks& edges);

// One point for each column that the polylines pass, in the direction of their first step and without their last point.
// Each must have both ends, and whole coordinates.
Landmarks DensifyLandmarkCurves(const Landmarks& polylines);

}  // namespace kcv
