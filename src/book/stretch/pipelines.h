// Flattening by landmarks from start to end. No pipeline changes its input.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/landmarks/landmarks.h"
#include "book/page_side.h"

namespace kcv {

// The flat page without fingers and dark margins; the photograph itself when it has no landmarks.
cv::Mat StretchLandmarksLeft(const cv::Mat& photo);
cv::Mat StretchLandmarksRight(const cv::Mat& photo);

// The same for the pages of a spread that have landmarks, side by side.
cv::Mat StretchLandmarksDouble(const cv::Mat& spread);

// The flat page the right way round; the photograph itself when the landmarks enclose no page.
cv::Mat StretchPage(const cv::Mat& photo, const Landmarks& landmarks, PageSide side);

// Side by side at the left page's height, both cut on their right to the narrower one's width. When one page is empty,
// the other itself. Empty when their shapes are too unlike for one height.
cv::Mat JoinPages(const FacingPages<cv::Mat>& pages);

}  // namespace kcv
