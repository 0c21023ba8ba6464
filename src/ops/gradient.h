// Edge strength from 3 x 3 Sobel derivatives. Unless stated, a view is a picture of its own, mirrored at its edges.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

enum class Axis { kX, kY };

// |derivative + offset| of each channel, limited to 255.
cv::Mat AbsoluteSobel(const cv::Mat& image, Axis axis, int offset = 0);

// The mean of AbsoluteSobel along the two axes, for each channel.
cv::Mat SobelMagnitudePerChannel(const cv::Mat& image, int offset = 0);

// 0.5 |dx| + 0.5 |dy| of the image in gray.
cv::Mat SobelMagnitude(const cv::Mat& image);

// A mask of the strong edges: where SobelMagnitude is above `factor` times its mean, and above 40.
cv::Mat GradientThreshold(const cv::Mat& image, float factor);

// A mask of the image's size with the strong edges of one rectangle, judged by that rectangle's mean. The rectangle
// is first kept one pixel off the image's edges. Column `right` and row `bottom` count towards the mean, but stay 0.
cv::Mat GradientThresholdInRect(const cv::Mat& image, int left, int top, int right, int bottom, float factor);

// CannyEdges at thresholds that outline print and ignore the grain of paper. A view sees what is around it.
cv::Mat PrintOutlines(const cv::Mat& image);

}  // namespace kcv
