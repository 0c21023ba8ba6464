// Measures the slant of a page's lines of text.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Positive when the lines fall toward the right, so RotateKeepSize by it levels them; 0 when no lines are found.
float EstimateSkewAngleByHough(const cv::Mat& page);

}  // namespace kcv
