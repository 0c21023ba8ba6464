// Tidies a list of rectangles in which one document may appear in several parts.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// Merges pairs that meet along a side, each rectangle once at most. Of the others, those without area and those inside
// a rectangle of the result are dropped. The unmerged ones come first, in their order.
std::vector<cv::RotatedRect> mergeRotatedRects(std::vector<cv::RotatedRect> rects);

}  // namespace kcv
