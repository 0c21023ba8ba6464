/*
 * Connects the C interface to the code that removes fingers. The first function returns a new
 * image, while the other two change the one they are given.
 */
#include <algorithm>
#include <optional>

#include <kcv/book.h>

#include "book/fingers/finger_removal.h"
#include "book/fingers/outline_fill.h"
#include "book/fingers/rect_fill.h"
#include "core/geometry.h"
#include "core/guard.h"

using namespace kcv;

KImage* kcvBookStretch_FingerRemoval(KImage* image, int mode) {
  constexpr int kRightMargin = 2;
  // Any `mode` other than 2 means the left margin.
  const PageSide side = mode == kRightMargin ? PageSide::kRight : PageSide::kLeft;
  return NewImageFrom(image, [&](const cv::Mat& page) { return RemoveFingers(page, side); });
}

bool kcvFillFinger(KImage* image, int /*unused*/, int extension) {
  return ChangeImage(image, [&](cv::Mat& page) {
    const cv::Mat painted = fillFinger(page, extension);
    return image->data == nullptr ? Overwrite(page, painted) : CopyMatToLocalMemory(painted, image);
  });
}

bool kcvBook_RemoveFiger(KImage* image, int left, int top, int right, int bottom, int band, int r, int g, int b) {
  // One negative component is enough for no colour: (255, -1, 0) gives nullopt. Otherwise the
  // order is reversed, as pixels are stored blue first.
  const auto colour = std::min({r, g, b}) < 0 ? std::nullopt : std::optional(cv::Scalar(b, g, r));
  return ChangeImage(image, [&](cv::Mat& page) {
    return FillFingerRect(page, RectFromEdges(left, top, right, bottom), band, colour);
  });
}
