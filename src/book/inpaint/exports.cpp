#include <kcv/book.h>

#include "book/inpaint/dark_regions.h"
#include "core/guard.h"

using namespace kcv;

KImage* kcvBookStretch_inpaint(KImage* image, int mode) {
  return NewImageFrom(image,
                      [&](const cv::Mat& page) { return InpaintDarkRegions(page, static_cast<InpaintMode>(mode)); });
}
