// Whether two shots show the same thing.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// A pixel differs when its gray levels are more than `threshold` apart. With `regions`, which address the images at
// half their size, only those count. False for images of different sizes or types, and for a region outside them.
bool CompareImages(const cv::Mat& first, const cv::Mat& second, int threshold, const std::vector<cv::Rect>& regions);

}  // namespace kcv
