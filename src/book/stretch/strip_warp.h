// Stretching the page between two rows of landmarks into a rectangle.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/landmarks/landmarks.h"

namespace kcv {

// The flat page in new pixels, with the first landmarks at its right edge: a right page comes out mirrored. Nothing
// when it would be under 20 pixels in a side, or many times the size of the image. Each edge must have both ends, and
// only the ends are used of landmarks too few for a grid.
std::optional<cv::Mat> WarpByLandmarkStrips(const cv::Mat& image, const Landmarks& landmarks);

}  // namespace kcv
