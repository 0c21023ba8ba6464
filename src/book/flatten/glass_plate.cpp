/*
 * Blackens a strip at one side of the photo itself, its width clamped to the columns there are,
 * before the page is cropped.
 */
#include "book/flatten/glass_plate.h"

#include <algorithm>

#include "document/document_quad.h"

namespace kcv {

cv::Mat BlackenEdgeStripAndCropPage(cv::Mat& photo, PageSide facingPage, int width) {
  const int columns = std::clamp(width, 0, photo.cols);
  const int left = facingPage == PageSide::kRight ? photo.cols - columns : 0;
  photo.colRange(left, left + columns).setTo(0);
  return CropDocumentQuad(photo);
}

}  // namespace kcv
