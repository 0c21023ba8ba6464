// Draws the README's before-and-after picture: draw_readme_picture docs/before-and-after.jpg
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <kcv/kcv.h>

#include "support/book.h"
#include "support/image.h"
#include "support/sheets.h"

namespace kcv::test {
namespace {

cv::Mat CutOut(KImage* photo) {
  const KRectRArray found = kcvDetectRect1(photo, 0, 0, 0, 0);
  // The temporary Image owns the cut-out until the thresholding is done, and TakePixels releases
  // the thresholded handle.
  return TakePixels(kcvAdaptiveThreshold(Image(kcvCutR2(photo, &found.rects[0]))));
}

// Both exports work on the page in place. The handle stays with the caller's Image, so TakePixels,
// which releases what it gets, is given a clone.
cv::Mat Cleaned(KImage* page) {
  kcvPunchHold(page, /*roundHoles=*/true, /*fillWhite=*/false, 0, 0, 0);
  kcvBrightBalance(page, 0);
  return TakePixels(kcvClone(page));
}

cv::Mat Flattened(KImage* spread) { return TakePixels(kcvBookStretch_landamarksStretch_double(spread)); }

cv::Mat OldPage() {
  cv::Mat page = DrawTextPage({1000, 1300}, {.paper = {160, 205, 228}, .ink = {50, 60, 75}});
  // Two holes for Cleaned to work on. They end at column 63, clear of the text, which starts at
  // column 100.
  for (const int y : {470, 830}) cv::circle(page, {48, y}, 15, kInk, cv::FILLED);
  return Noisy(Shaded(page, 0.6), 2);
}

// In the middle of a tile of this size, on gray.
cv::Mat Tile(cv::Mat picture, cv::Size size) {
  constexpr double kFill = 0.94;
  // The smaller ratio keeps the proportions and lets the whole picture fit.
  const double scale = kFill * std::min(1.0 * size.width / picture.cols, 1.0 * size.height / picture.rows);
  cv::resize(picture, picture, {}, scale, scale, cv::INTER_AREA);
  // With another type than the tile's, copyTo would allocate a new picture and leave the tile
  // gray.
  if (picture.channels() == 1) cv::cvtColor(picture, picture, cv::COLOR_GRAY2BGR);
  cv::Mat tile(size, CV_8UC3, cv::Scalar::all(200));
  picture.copyTo(tile(cv::Rect(cv::Point(size - picture.size()) / 2, picture.size())));
  return tile;
}

cv::Mat BeforeOverAfter(const cv::Mat& before, cv::Mat (*process)(KImage*)) {
  constexpr int kHeight = 400;
  const cv::Size size(kHeight * before.cols / before.rows, kHeight);
  cv::Mat column;
  // The temporary Image lives to the end of this statement, and `process` returns pixels of its
  // own. Equal tiles make every column 800 rows high, as cv::hconcat requires.
  cv::vconcat(Tile(before, size), Tile(process(Image(before)), size), column);
  return column;
}

}  // namespace
}  // namespace kcv::test

int main(int argc, char** argv) {
  using namespace kcv::test;
  const cv::Mat desk = Noisy(Shaded(DrawSheetsOnMat({1300, 1500}, {{{650, 750}, {800, 1130}, 14}}), 0.8), 2);
  const cv::Mat book = DrawBook({.shot = BookShot::kSpread, .thumb = true}).photo;
  cv::Mat picture;
  cv::hconcat(
      std::vector{BeforeOverAfter(desk, CutOut), BeforeOverAfter(OldPage(), Cleaned), BeforeOverAfter(book, Flattened)},
      picture);
  return argc == 2 && cv::imwrite(argv[1], picture, {cv::IMWRITE_JPEG_QUALITY, 85}) ? 0 : 1;
}
