// Choosing among contours, and turning them back into masks.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"
#include "core/opencv_conventions.h"

namespace kcv {

// The area of the contour's minimum-area rectangle, truncated.
int MinRectArea(const Contour& contour);

// The first contour with the largest MinRectArea; nothing when none has an area.
std::optional<Contour> LargestContour(const std::vector<Contour>& contours);

// LargestContour of the outer contours of `mask`, with every boundary point kept.
std::optional<Contour> LargestOuterContour(const cv::Mat& mask);

// Paints the contour and all that it encloses.
void FillContour(cv::Mat& image, const Contour& contour, const cv::Scalar& colour);

// Paints contour `index` of the tree and all that it encloses but its holes.
void FillContourLessHoles(cv::Mat& image, const ContourTree& tree, std::size_t index, const cv::Scalar& colour);

// A mask that is 255 on and inside the contour, and 0 elsewhere.
cv::Mat ContourMask(const Contour& contour, cv::Size size);

}  // namespace kcv
