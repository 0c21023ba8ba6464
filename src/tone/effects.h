// Picture effects.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// The numbers are those of the interface.
enum class Effect {
  kGray = 1,
  kBlackAndWhite = 2,
  kDiffuse = 3,
  kSepia = 4,
  kPencilSketch = 5,
  kFindEdges = 6,
  kIceTone = 7,
  kRandomBlockMosaic = 8,
  kShiftAverage = 9,
  kNegative = 10,
};

// A new image; empty when the image is too small for the effect. The negative is made in place, and it and any unknown
// effect return the image itself.
cv::Mat ApplyEffect(cv::Mat& image, Effect effect);

// Applies the effect to the part that Cut takes for `area`, and pastes it back at the area's corner.
bool ApplyEffectInside(cv::Mat& image, Effect effect, const cv::Rect& area);

}  // namespace kcv
