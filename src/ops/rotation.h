// Rotation about the image's centre. A positive angle turns counter-clockwise on the screen. Each result has pixels of
// its own, and is empty for an empty image or an angle that is not finite.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// At the same size: bilinear, and black where nothing lands.
cv::Mat RotateKeepSize(const cv::Mat& image, float degrees);

// At the same size: bicubic, and the mirrored picture where nothing lands.
cv::Mat RotateKeepSizeMirrored(const cv::Mat& image, float degrees);

// On a black canvas that holds all of the turned image: bilinear, but exact for every multiple of 90 degrees.
cv::Mat RotateEnlarge(const cv::Mat& image, float degrees);

}  // namespace kcv
