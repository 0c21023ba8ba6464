// Whitening of the paper by a logistic step at each channel's background level.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "tone/channels.h"

namespace kcv {

enum class Steepness { kGentle, kSteep };

// A background level lies at this fraction of its channel's histogram threshold.
inline constexpr double kBackgroundOverThreshold = 0.9;

// One step for each channel, centred on its background level.
ChannelTables BuildStretchTables(const std::vector<float>& backgroundLevels, Steepness steepness);

// Maps the pixels that are near or above the background level in every channel, so that ink keeps its colour.
void ApplyToBackground(cv::Mat& image, const ChannelTables& tables, const std::vector<float>& backgroundLevels);

// Whitens the paper in place. A dark surround is left out of the measurement where the page can be found in it.
void BrightenBackground(cv::Mat& image, Steepness steepness);

}  // namespace kcv
