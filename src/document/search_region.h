// The part of an image to which a caller confines a detector.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Any other region, such as the empty one, stands for the whole image. A valid one may still pass the image's right
// or bottom edge.
inline bool IsSearchRegion(const cv::Rect& region, cv::Size image) {
  return !region.empty() && region.x >= 0 && region.y >= 0 && region.x <= image.width && region.y <= image.height &&
         region.width <= image.width && region.height <= image.height;
}

}  // namespace kcv
