// From a working image to one solid mask, whose outline is the book's.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

struct PageEdgeMap {
  cv::Mat mask;
  cv::Mat blurred;  // The image less its noise, for the steps that look at pixels again.
};

PageEdgeMap BuildPageEdgeMap(const cv::Mat& image);

// Clears the border of a 0/255 mask, then each run along a row or a column that is no longer than `longestRun`.
void FillShortRunGaps(cv::Mat& mask, int longestRun);

}  // namespace kcv
