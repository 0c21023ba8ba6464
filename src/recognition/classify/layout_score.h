// How well the lines seen on a ticket fit those of a template.
#pragma once

#include <opencv2/core.hpp>

#include "recognition/classify/layout_lines.h"

namespace kcv {

// The score of a ticket with too few matching lines to be the template at all.
inline constexpr float kNoFit = 1e10F;

// Smaller is better.
struct LayoutScore {
  float asLying = kNoFit;
  float upsideDown = kNoFit;
};

// `observed` comes from a picture of `size` and is sorted longest first. Lines match within `tolerance` pixels.
LayoutScore ScoreLayoutLines(const Ruling& observed, cv::Size size, const Ruling& model, int tolerance);

}  // namespace kcv
