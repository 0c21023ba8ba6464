// A small host: turns a photograph of a document on a dark mat into a straight black-and-white page.
#include <cstdio>
#include <memory>

#include <kcv/kcv.h>

namespace {

struct Release {
  void operator()(KImage* image) const { kcvReleaseImage(&image); }
};
using Image = std::unique_ptr<KImage, Release>;

// Every function gives NULL for a NULL image, so a failure at any step shows at the end.
Image Scan(KImage* photo) {
  const KRectRArray found = kcvDetectRect1(photo, 0, 0, 0, 0);
  const Image cropped(kcvCutR2(photo, &found.rects[0]));
  const Image level(kcvAdjustSkew(cropped.get()));
  if (!kcvBackGroundSmooth(level.get(), /*soft=*/false)) return nullptr;
  Image page(kcvAdaptiveThreshold(level.get()));

  // The crop leaves a hairline of the mat, and levelling leaves black wedges.
  constexpr int kBorderWidth = 24;
  constexpr int kWhite = 255;
  kcvFillBorder(page.get(), kBorderWidth, /*depth=*/0, /*mode=*/0, kWhite, kWhite, kWhite);
  return page;
}

int Fail(const char* what, const char* path) {
  std::fprintf(stderr, "scan_page: cannot %s %s\n", what, path);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: scan_page PICTURE RESULT\n", stderr);
    return 2;
  }
  const Image photo(kcvLoadImage(argv[1], 0, 0));
  if (!photo) return Fail("read", argv[1]);

  const Image page = Scan(photo.get());
  if (!page) return Fail("process", argv[1]);

  // New images have 96 dots per inch, so the resolution to save is the photograph's.
  constexpr int kQuality = 90;
  if (!kcvSaveImage(argv[2], page.get(), photo->xDpi, photo->yDpi, kQuality)) return Fail("write", argv[2]);
  std::printf("Wrote %s (%d x %d pixels, %d dpi)\n", argv[2], page->width, page->height, photo->xDpi);
  return 0;
}
