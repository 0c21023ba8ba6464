// A chain of tone curves for document pictures.
#pragma once

#include <opencv2/core.hpp>

#include "tone/auto_levels.h"

namespace kcv {

// Runs a stage for each decimal digit of `mode`, lowest first: 1 the text curve, 2 the steep background step, 3 the
// gentle one, 4 `curve`. The result is a new image, but for a gray image that any stage ran on, which is changed in
// place and returned itself.
cv::Mat imageStretch(cv::Mat& image, unsigned mode, const PercentileCurve& curve);

}  // namespace kcv
