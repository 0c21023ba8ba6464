#include <kcv/book.h>

#include "book/fingers/finger_removal.h"
#include "core/guard.h"

using namespace kcv;

KImage* kcvBookStretch_FingerRemoval(KImage* image, int mode) {
  constexpr int kRightMargin = 2;
  const PageSide side = mode == kRightMargin ? PageSide::kRight : PageSide::kLeft;
  return NewImageFrom(image, [&](const cv::Mat& page) { return RemoveFingers(page, side); });
}
