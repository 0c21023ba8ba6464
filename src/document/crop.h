// Cutting four-cornered regions out of an image. Each result is a new upright image, black where the region leaves
// the source. It is empty when the region misses the image, is too large, or is too thin to be mapped on a rectangle.
#pragma once

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// The rectangle, straightened with its longer side across.
cv::Mat WarpToLandscape(const cv::Mat& image, const cv::RotatedRect& rect);

// The minimum-area rectangle of the corners, in any order, straightened so that its two highest corners are on top.
// Both sides are rounded down to even lengths.
cv::Mat CutRotatedRect(const cv::Mat& image, const Quad& corners);

// The minimum-area rectangle of corners that go round a region, straightened by the smaller turn. When the first or
// the second edge is level or plumb, it is a plain cut instead, which stops short of the last row and column.
cv::Mat CropQuad(const cv::Mat& image, const Quad& corners);

// The quadrilateral itself, corners in any order, stretched over a rectangle: this undoes perspective.
cv::Mat WarpKeystone(const cv::Mat& image, const Quad& corners);

}  // namespace kcv
