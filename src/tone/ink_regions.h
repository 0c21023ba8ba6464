// Telling ink from paper on an unevenly lit page.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Two one-channel images of the page's size.
struct InkRegions {
  cv::Mat mask;        // 0 on paper and 255 in ink; a large page has values in between along the outlines.
  cv::Mat background;  // A level somewhat below that of the bare paper: what is lighter cannot be ink.
};

InkRegions FindInkRegions(const cv::Mat& gray);

}  // namespace kcv
