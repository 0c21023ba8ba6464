// A page held flat under a glass plate needs no stretching, only parting from the facing page.
#pragma once

#include <opencv2/core.hpp>

#include "book/page_side.h"

namespace kcv {

// Paints the facing page black, which takes up `width` columns at its side of the photo, and returns the page that then
// stands alone, straightened. Empty when none is found; the photo is painted all the same.
cv::Mat BlackenEdgeStripAndCropPage(cv::Mat& photo, PageSide facingPage, int width);

}  // namespace kcv
