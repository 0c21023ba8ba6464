#include <kcv/book.h>

#include "book/inpaint/dark_regions.h"
#include "core/guard.h"
#include "tone/adaptive_contrast.h"

using namespace kcv;

KImage* kcvBookStretch_inpaint(KImage* image, int mode) {
  return NewImageFrom(image,
                      [&](const cv::Mat& page) { return InpaintDarkRegions(page, static_cast<InpaintMode>(mode)); });
}

KImage* kcvBookStretch_Enhance(KImage* image) {
  constexpr int kRadius = 3;
  constexpr int kMaxGain = 2;
  // No image goes to the enhancer as well, which explains the failure on standard error.
  return NewImage([&] { return EnhancePageContrast(MatFromHandle(image), kRadius, kMaxGain); });
}
