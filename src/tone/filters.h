// Blurring and sharpening.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Blurs a printing screen away, in place. False for a gray image.
bool DescreenByBlur(cv::Mat& image);

// A new image with `amountPercent` of its difference from a Gaussian blur added. `radius` is the blur's sigma; the
// result is empty unless it is from 0 to 250.
cv::Mat UnsharpMask(const cv::Mat& image, float radius, int amountPercent);

}  // namespace kcv
