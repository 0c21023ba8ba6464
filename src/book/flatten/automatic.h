// Flattening in one call, with no help from an operator.
#pragma once

#include <opencv2/core.hpp>

#include "book/flatten/layout.h"

namespace kcv {

// A new picture of the flat page, or of a spread's two pages side by side. A page whose edges are not found is copied
// as it is.
cv::Mat FlattenBookImage(const cv::Mat& photo, PageLayout layout);

}  // namespace kcv
