// Black and white points.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Spreads the levels from `blackPoint` to `whitePoint` over 0..255 in every channel, in place. The two are limited to
// 0..255, and a black point that is not below the white point counts as 0. A white point of 0 makes all black.
void ApplyLevelsToBuffer(cv::Mat& image, int blackPoint, int whitePoint);

}  // namespace kcv
