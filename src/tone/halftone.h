// Gray tones as patterns of black and white.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Any value is accepted; see kcvHalftone.
struct HalftoneSettings {
  int channel;        // 0 blue, 1 green, 2 red, otherwise luminance.
  int pattern;        // 0 to 3 a tile of thresholds; 4 error diffusion for a gray image.
  int edgeLevel;      // The level that edges are painted in; 0 for none.
  int dropOutMargin;  // By how much `channel` must exceed the other two to drop out; 0 for never.
};

// A new one-channel image of 0 and 255.
cv::Mat halftone(const cv::Mat& image, const HalftoneSettings& settings);

}  // namespace kcv
