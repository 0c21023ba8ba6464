// The measurements from which the automatic adjustments take their curves.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// A copy to measure in place of a large image, with each side multiplied by `factor`, but at least 1 pixel long. From
// a factor of 1 up it is the image itself.
cv::Mat Reduced(const cv::Mat& image, double factor);

// One histogram for each channel, in stored order.
std::vector<Histogram> CountChannelLevels(const cv::Mat& image);

// SelectHistogramThreshold of each channel.
std::vector<int> ChannelThresholds(const cv::Mat& image);

// The level at which more than `count` values have been passed, on the way from `first` up or down to `end`, which is
// not included.
std::optional<int> LevelPassing(const Histogram& histogram, int count, int first, int end);

}  // namespace kcv
