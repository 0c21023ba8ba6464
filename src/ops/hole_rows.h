// Tells punch holes from other dark spots by how they are arranged, on a page that is at most 1000 pixels wide.
#pragma once

#include <opencv2/core.hpp>

#include "ops/hole_search.h"

namespace kcv {

// Those that share a row or a column with another; all of them when there are fewer than three.
Holes GroupAlignedHoles(Holes holes);

// The best row of holes along each of the four edges.
Holes SelectEdgeHoles(Holes holes, cv::Size page);

}  // namespace kcv
