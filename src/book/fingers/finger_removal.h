// Taking the operator's finger off the outer margin of a flat page.
#pragma once

#include <opencv2/core.hpp>

#include "book/page_side.h"

namespace kcv {

// The page at its own size; never changed, and returned itself when it is gray, under 20 pixels in a side, or a left
// page on which there was nothing to do.
cv::Mat RemoveFingers(const cv::Mat& page, PageSide side);

}  // namespace kcv
