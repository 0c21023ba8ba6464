// Adjustments that are one table of levels. Those without a result work in place.
#pragma once

#include <span>

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// `channel` 1 is red, 2 green, 3 blue and any other value all. Only the low eight bits of an entry count.
void ApplyIntLutToChannel(cv::Mat& image, std::span<const int, kLevels> table, int channel);

// `channel` 0 is all, 1 red, 2 green and any other value blue. Entries are truncated to their low eight bits.
cv::Mat ApplyDoubleLutToChannel(const cv::Mat& image, std::span<const double, kLevels> table, int channel);

// By percentages. A gray image is only copied.
cv::Mat ScaleColorChannels(const cv::Mat& image, int red, int green, int blue);

// False, and no change, unless `gamma` is finite.
bool ApplyGamma(cv::Mat& image, float gamma);

// 100 is neutral for both. False, and no change, unless `contrast` is finite.
bool ApplyLuminanceContrast(cv::Mat& image, double contrast, int brightness);

// Darkens the darkest tenth of a page.
void EnhanceText(cv::Mat& image);

}  // namespace kcv
