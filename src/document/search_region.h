// The part of an image to which a caller confines a detector.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// The region, which may still pass the image's right or bottom edge. Empty when it starts outside the image or is
// larger than it.
inline cv::Rect ValidRegion(const cv::Rect& region, cv::Size image) {
  const bool startsInside = region.x >= 0 && region.y >= 0 && region.x <= image.width && region.y <= image.height;
  return startsInside && region.width <= image.width && region.height <= image.height ? region : cv::Rect();
}

// A search is never confined to nothing: an empty area stands for the whole image.
inline cv::Rect OrWholeImage(const cv::Rect& area, cv::Size image) { return area.empty() ? cv::Rect({}, image) : area; }

}  // namespace kcv
