// Steps on pixels that finding, stretching and retouching a book page have in common.
#pragma once

#include <optional>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/scaled_image.h"

namespace kcv {

// ScaleBy, but nothing for a strip so thin that its copy would be under 3 pixels wide, or many thousands: it holds no
// page, and the wide one would cost minutes and gigabytes.
std::optional<ScaledImage> MakeWorkingCopy(const cv::Mat& image, double scale);
std::optional<ScaledImage> WorkingCopyOfHeight(const cv::Mat& image, int rows);

// Stretches the quadrilateral (top-left corner first, then clockwise) over the pixels that `target` has. What lies
// outside the image comes out black.
void StretchQuadOver(const cv::Mat& image, const Quad2f& corners, cv::Mat target);

// A mask of the pixels of a colour image whose saturation is above a quarter and whose brightest channel is above
// `darkLevel`.
cv::Mat SaturatedPixelMask(const cv::Mat& image, int darkLevel = 0);

// The fraction of a 0/255 mask that is set; in a graded mask each pixel counts by its weight.
inline double MaskCoverage(const cv::Mat& mask) { return cv::mean(mask)[0] / 255; }

// A mask of the largest blob of strong edges between two corners, slightly thickened.
cv::Mat StrongestEdgeBlob(const cv::Mat& image, cv::Point topLeft, cv::Point bottomRight);

}  // namespace kcv
