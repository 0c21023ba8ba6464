// Draws the picture that scripts/demo works on when it is given none: a page that was printed askew, lying tilted on a
// mat in uneven light.
#include "support/image.h"
#include "support/page.h"
#include "support/sheets.h"

int main(int argc, char** argv) {
  using namespace kcv::test;
  constexpr int kDpi = 150;
  const Sheet sheet{{950, 1100}, kA4At300Dpi / 2, 9};
  cv::Mat scene = DrawSheetsOnMat({1900, 2200}, {});
  LayPicture(scene, Skewed(DrawTextPage(sheet.size, {.lines = 40}), -2), OutlineOf(sheet));
  const Image photo(Noisy(Shaded(scene, 0.6), 3));
  return argc == 2 && kcvSaveImage(argv[1], photo, kDpi, kDpi, 90) ? 0 : 1;
}
