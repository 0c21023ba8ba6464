// Finding the upper and lower page edges in a photograph of an open book on a dark ground.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/landmarks/landmarks.h"
#include "book/page_side.h"

namespace kcv {

// Each edge has a point for about every column of the working image, or at the least its two ends.
std::optional<Landmarks> FindPageLandmarks(const cv::Mat& photo, PageSide side);

// The same for both pages of a spread. Each page's x counts from the first of its PageColumns.
FacingPages<std::optional<Landmarks>> FindSpreadLandmarks(const cv::Mat& spread);

}  // namespace kcv
