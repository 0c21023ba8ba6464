// Separates text from its background, to darken the text alone.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

enum class TextOutput { kMask, kDarkenedText };

// A new image: the mask, with text 0 and background 255, or the image with its text darkened. The text of a gray image
// is further multiplied by 0.9 times `factor`.
cv::Mat EnhanceTextBW(const cv::Mat& image, float factor, TextOutput output);

}  // namespace kcv
