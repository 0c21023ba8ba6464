// Draws the picture that scripts/demo works on when it is given none.
#include "support/image.h"
#include "support/page.h"

int main(int argc, char** argv) {
  using namespace kcv::test;
  constexpr int kDpi = 150;
  const Image photo(Noisy(Shaded(DrawTextPage(kA4At300Dpi / 2), 0.6), 3));
  return argc == 2 && kcvSaveImage(argv[1], photo, kDpi, kDpi, 90) ? 0 : 1;
}
