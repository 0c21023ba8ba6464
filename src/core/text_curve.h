// The S-shaped curve that makes text darker.
#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// Pulls the levels up to `pivot` towards black, the darker ones the more.
std::uint8_t TextCurve(int level, int pivot);

// TextCurve for the darkest tenth of the page's pixels; the lighter levels map to themselves.
LevelTable TextEnhancementTable(const cv::Mat& gray);

}  // namespace kcv
