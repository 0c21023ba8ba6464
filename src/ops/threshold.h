// Binarisation. Each function takes a gray or a colour image and returns a new one-channel image: 255 light, 0 dark.
#pragma once

#include <opencv2/core.hpp>

#include "ops/histogram_threshold.h"

namespace kcv {

// Light where the gray level is above `threshold`.
cv::Mat GlobalThreshold(const cv::Mat& image, double threshold);

// GlobalThreshold at the level that SelectHistogramThreshold chooses.
cv::Mat OptimalThreshold(const cv::Mat& image, ThresholdMethod method = ThresholdMethod::kMeanOfAll);

inline constexpr int kStandardBlockSize = 64;

// A threshold that follows uneven lighting. A block size below 8 counts as 8. Empty for an empty image.
cv::Mat BlockAdaptiveThresholdMat(const cv::Mat& image, ThresholdMethod method = ThresholdMethod::kMeanOfAll,
                                  int blockSize = kStandardBlockSize);

// A global threshold for pixels further from it than the fraction `tolerance` of it; the others are judged against
// their neighbours up to 2 * radius pixels away.
cv::Mat BernsenThreshold(const cv::Mat& image, int radius, float tolerance);

// Separates a dark background from what lies on it: light where the brightest channel is above a level of 50 to 70.
cv::Mat HistogramThreshold(const cv::Mat& image);

}  // namespace kcv
