// Contrast enhancers that take their strength from the picture. Both need a colour image, and explain a refusal on
// standard error.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Removes the colour cast, stretches the levels and lifts the paper to white, in place. False for an empty or a gray
// image.
bool EnhanceColorContrast(cv::Mat& image);

// A new image in which the lightness differs up to `maxGain` times as much from its mean over the 2 * radius pixels
// square around each pixel, the more so the flatter that square is. Empty for an empty or a gray image, and for one
// smaller than the square.
cv::Mat EnhancePageContrast(const cv::Mat& image, int radius, int maxGain);

}  // namespace kcv
