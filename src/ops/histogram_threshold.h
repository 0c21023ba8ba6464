// The library's standard way to choose the level that separates dark from light.
#pragma once

#include <opencv2/core.hpp>

#include "core/histogram.h"

namespace kcv {

// The numbers are those of the interface.
enum class ThresholdMethod {
  kMeanOfAll = 0,
  kLeastVariance = 1,      // Otsu
  kLeastError = 2,         // Kittler and Illingworth
  kMostEntropy = 3,        // Kapur
  kBalancedDistances = 4,  // The squared distances to the threshold add up alike on both sides.
};

// Levels above the result are light. It lies between the darkest and the lightest level counted, and is one below the
// level when there is only one (but not below 0). The histogram must not be empty.
int SelectHistogramThreshold(const Histogram& histogram, ThresholdMethod method = ThresholdMethod::kMeanOfAll);

// The same for a gray image, or a view of a region of one; 128 for an empty or a colour image.
int SelectHistogramThresholdMat(const cv::Mat& gray, ThresholdMethod method = ThresholdMethod::kMeanOfAll);

}  // namespace kcv
