// Brightening of dark pictures before they are binarised.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// A new gray picture whose shadows are strongly lifted: black stays black and the brightest pixel becomes white. It
// has as many channels as `image`, all equal. Empty for an empty image.
cv::Mat LogBrightnessMat(const cv::Mat& image);

}  // namespace kcv
