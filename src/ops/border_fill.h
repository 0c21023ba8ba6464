// Repaints the dark margin that a scanner or a camera leaves around a page.
#pragma once

#include <opencv2/core.hpp>

#include "ops/band_fill.h"

namespace kcv {

// The image with its margin, and the outermost `inset` pixels of the page, repainted. Empty when it has no page.
cv::Mat fillBorder(const cv::Mat& image, int inset, const BorderFill& fill);

}  // namespace kcv
