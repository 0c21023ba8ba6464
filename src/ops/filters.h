// Edge images and noise filters. The numbers of the modes are those of the interface.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

enum class EdgeMode { kSobelX = 0, kSobelY = 1, kSobel = 2, kLaplacian = 3, kCanny = 4 };

// The Sobel modes keep the image's channels, and give 1 where it is flat; the others give gray. Empty for another mode.
cv::Mat ComputeEdgeImage(const cv::Mat& image, EdgeMode mode);

enum class NoiseFilter { kMedian = 0, kGaussian3 = 1, kGaussian5 = 2, kGaussian7 = 3, kBilateral = 4 };

// The smoothed image; the image itself for another filter.
cv::Mat ApplyNoiseFilter(const cv::Mat& image, NoiseFilter filter);

// The image after `passes` closings with a square of `size` pixels, or of 3 for size 0. Empty for a negative size.
cv::Mat CloseNoise(const cv::Mat& image, int passes, int size);

}  // namespace kcv
