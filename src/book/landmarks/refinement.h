// From the raw stretches of a left page's outline to the page's own two edges.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// The edges from the gutter corners to the outer corners, or the top and bottom of the rectangle around them when they
// do not match each other. Nothing when an edge vanishes. `image` is the blurred working image.
std::optional<EdgeCurves> RefineEdgeCurves(EdgeCurves edges, const cv::Mat& image);

}  // namespace kcv
