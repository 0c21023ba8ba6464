// What a photo of an open book shows. The edges are searched on a page whose gutter is at the left.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// The numbers are those of the interface.
enum class PageLayout {
  kAsPhotographed = 0,  // A right page.
  kMirrored = 1,        // A left page, which is mirrored for the work.
  kSpread = 3,
};

// The code with which a host asks for the layout to be judged.
inline constexpr int kUndecidedLayout = -1;

// kAsPhotographed for a photo of fewer than 50 columns or 4 rows.
PageLayout JudgePageLayout(const cv::Mat& photo);

}  // namespace kcv
