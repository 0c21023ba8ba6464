// Tone curves that several families share.
#pragma once

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// Spreads the levels from `blackPoint` to `whitePoint` over 0..255 in every channel, in place. The two are limited to
// 0..255, and a black point that is not below the white point counts as 0. A white point of 0 makes all black.
void ApplyLevelsToBuffer(cv::Mat& image, int blackPoint, int whitePoint);

// An S-shaped curve that darkens the darkest tenth of `gray`, where a page's text is, and leaves lighter levels alone.
LevelTable TextCurve(const cv::Mat& gray);

}  // namespace kcv
