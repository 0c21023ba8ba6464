// Removes dust from a gray or a colour scan.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Inpaints, in place, the lone marks whose outline has at most `pointLimit` points once the image's shorter side is at
// most 1600 pixels. With a negative limit no outline is spared for being a letter's.
void RemoveDust(cv::Mat& image, int pointLimit);

}  // namespace kcv
