// Paints over fingers that reach from the left into a page that fills the frame.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// A painted copy of a colour image; empty for a gray one. The paint goes on for `extension` rows above each finger, and
// for one row fewer below it.
cv::Mat fillFinger(const cv::Mat& page, int extension);

}  // namespace kcv
