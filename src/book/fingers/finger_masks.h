// Locating a finger on the left margin of a colour page.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Where a finger can be: the left quarter of the width, over the middle half of the height.
inline cv::Rect LeftMarginBand(cv::Size page) { return {0, page.height / 4, page.width / 4, page.height / 2}; }

// A mask of the pixels that have the chroma of skin, unless they are all but black.
cv::Mat SkinColourMask(const cv::Mat& image);

// A mask of the pixels that are clearly darker than the image's mean.
cv::Mat DarkPixelMask(const cv::Mat& image);

// The next two are tuned to a page of kFingerWorkingRows, which must be at least kNarrowestFingerPage wide.
inline constexpr int kFingerWorkingRows = 500;
inline constexpr int kNarrowestFingerPage = 13;

// A mask of all that is skin, dark or outlined in the LeftMarginBand, and reaches in from the left border.
cv::Mat BuildSkinEdgeMask(const cv::Mat& page);

struct FingerStrip {
  cv::Mat weights;  // 255 on the finger, fading to 0 around it.
  int width = 0;    // How far it reaches into the page.
};

// Cuts that mask off where the print begins, and softens it.
FingerStrip BuildFingerStripMask(const cv::Mat& page, const cv::Mat& skinEdgeMask);

// The first of the rightmost set pixels; (0, 0) when there is none.
cv::Point RightmostPixel(const cv::Mat& mask);

}  // namespace kcv
