// Cutting a photograph down to its page, at the size that the search for edges is tuned to.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/page_pixels.h"
#include "book/page_side.h"

namespace kcv {

// A mask of the pixels that are bright enough to be paper.
cv::Mat BrightPaperMask(const cv::Mat& image);

// The page with a small margin, and with nearly all that lies beyond its gutter; the whole picture when none is found.
cv::Rect DetectPageRegion(const cv::Mat& photo, PageSide side);

// Enlarged to 1000 rows when it has fewer, halved when it has more than 2000. Nothing for a thin strip.
std::optional<ScaledImage> NormalizeWorkingSize(const cv::Mat& image);

}  // namespace kcv
