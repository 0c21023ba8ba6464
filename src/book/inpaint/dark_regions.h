// Filling the dark regions that hang on the border of a page: what is left of the mat, and shadows.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// The numbers are those of the interface, where every other number means kShadows.
enum class InpaintMode {
  kMargins = 0,  // Only near the border; on a page with much colour, only what is nearly black.
  kBlack = 1,    // What is dark in every channel, unless that is much of the page.
  kShadows = 2,  // Also what is only a little darker than its surroundings, however far in it reaches.
  kFrame = 5,    // As kShadows, but the whole frame near the border is replaced, and nothing inside it.
};

// The page at its own size; never changed, and returned itself when it is left alone. A gray page is filled with its
// mean level, whatever the mode.
cv::Mat InpaintDarkRegions(const cv::Mat& page, InpaintMode mode);

}  // namespace kcv
