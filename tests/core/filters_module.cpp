// A host's own companion. kcvfLightContrast reports, as a row of pixels in a record of its own, what the two entries
// were given.
#include <kcv/types.h>

namespace {

unsigned char drawn[3];
KImage report;

}  // namespace

extern "C" KCV_API void kcvfDraw(KImage* image, int a, int b) {
  drawn[0] = image->data[image->stride];
  drawn[1] = a;
  drawn[2] = b;
  image->data[0] = 0;
}

extern "C" KCV_API KImage* kcvfLightContrast(KImage* image, int a, int b) {
  if (a < 0) return nullptr;
  delete[] report.data;
  report.data = new unsigned char[]{drawn[0], drawn[1], drawn[2], image->data[0], static_cast<unsigned char>(a + b)};
  report.width = report.stride = 5;
  report.height = report.channels = 1;
  return &report;
}
