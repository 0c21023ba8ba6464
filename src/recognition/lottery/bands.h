// Cutting a slip into horizontal bands by where its print starts and ends.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// The first and last column and row of a band.
struct SlipBand {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Area() const { return (right - left) * (bottom - top); }
};

// From top to bottom, in a picture whose ink is 0. Bare paper forms bands too, of the picture's full width. The band
// that reaches the last row is left out.
std::vector<SlipBand> FindSlipBands(const cv::Mat& binary);

}  // namespace kcv
