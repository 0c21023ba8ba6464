// Finds one bright sheet on a dark background.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// The corners of the sheet's minimum-area rectangle, in the order of Corners, each moved into the image. Only `area` is
// searched, which must lie in the image.
std::optional<Quad> DetectRectCorners(const cv::Mat& image, const cv::Rect& area);

}  // namespace kcv
