// Levels that are chosen from the picture itself.
#pragma once

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// A new image in which each channel is stretched from level 50 to its own histogram threshold.
cv::Mat AutoLevels(const cv::Mat& image);

// The caller's share in a curve of two segments, which meet half-way between the picture's dark and bright levels.
struct PercentileCurve {
  int scale;        // Of the upper segment, in 255ths; at most 255.
  int shift;        // Added to both segments; at most 254.
  float upperBend;  // A further gain that is 1 where the segments meet and has this value at the bright level.
  float lowerBend;  // The same towards the dark level.
};

// A new image mapped through that curve. A narrow range of levels is taken to begin at black.
cv::Mat AutoLevelsByPercentiles(const cv::Mat& image, const PercentileCurve& curve);

// The curve as a stage of the contrast stretch, which takes the range as it finds it and truncates its entries.
LevelTable BuildPercentileStretchTable(const cv::Mat& image, const PercentileCurve& curve);

}  // namespace kcv
