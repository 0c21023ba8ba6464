// The dialog in which the operator chooses a black point and a white point.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Waits for a key and returns the last preview as a new image; empty when no window can be opened. The windows stay.
cv::Mat AdjustLevelsInteractive(const cv::Mat& image);

}  // namespace kcv
