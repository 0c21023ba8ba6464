// Finds a page's edges for an operator to check and correct.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"
#include "book/flatten/layout.h"

namespace kcv {

// Two edges from left to right with the same number of points; point (x, y) marks pixel (x + 1, y + 1). Nothing when
// they are not found, or do not match. A spread is searched like a right page.
std::optional<EdgeCurves> DetectPageCurves(const cv::Mat& photo, PageLayout layout);

}  // namespace kcv
