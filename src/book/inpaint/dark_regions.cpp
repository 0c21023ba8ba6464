// Dark pixels are marked on a small copy of the page. Only those connected to its border are kept, which spares the
// print. They are inpainted at that size too, which is fast and good enough for bare paper, and only the filled pixels
// are enlarged into the page. A page with much colour would show the blur, so it is inpainted at full size, in a
// narrower band.
#include "book/inpaint/dark_regions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "book/page_pixels.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/mask.h"

namespace kcv {
namespace {

constexpr int kWorkingRows = 600;

// In pixels of the page.
constexpr int kMarginWidth = 60;
constexpr int kColouredMarginWidth = 40;

// Below this fraction of the page's mean a level is dark.
constexpr double kDarkFraction = 0.6;

// Up to this level a pixel is black, whatever its saturation.
constexpr int kBlackLevel = 30;

// What lies inside a frame; empty when the frame is all there is.
cv::Rect InsideFrame(cv::Size size, int frameWidth) {
  return ClipRect({frameWidth, frameWidth, size.width - 2 * frameWidth, size.height - 2 * frameWidth}, size);
}

void KeepMarginOnly(cv::Mat& mask, int pagePixels, double scale) {
  mask(InsideFrame(mask.size(), TruncToInt(scale * pagePixels))) = 0;
}

void DrawFrame(cv::Mat& mask, int thickness) {
  cv::rectangle(mask, {0, 0}, {mask.cols - 1, mask.rows - 1}, 255, thickness, cv::LINE_4);
}

// A frame along the border, and all of the mask that is connected to it.
cv::Mat GrowFromFrame(const cv::Mat& mask, int thickness) {
  cv::Mat framed = mask.clone();
  DrawFrame(framed, thickness);
  return GrowRegionFromSeed(framed, {0, 0});
}

// The dark regions that reach the border, widened to take in their blurred rims.
cv::Mat SelectBorderRegions(const cv::Mat& dark, int frameThickness = 5) {
  return Dilated(GrowFromFrame(dark, frameThickness) & dark, cv::MORPH_ELLIPSE, {5, 5});
}

cv::Mat ResizedMask(const cv::Mat& mask, cv::Size size) { return Resize(mask, size) > 0; }

// OpenCV takes the colours of the first row and column from the second, even where that is still to be filled. So the
// second is lightened beforehand, or the dark would seep back in, and the first is made to match it afterwards.
cv::Mat Inpainted(const cv::Mat& image, const cv::Mat& mask) {
  constexpr double kRadius = 3;
  const cv::Scalar paper = cv::mean(image, ~mask);
  cv::Mat filled = image.clone();
  filled.row(1).setTo(paper, mask.row(1));
  filled.col(1).setTo(paper, mask.col(1));
  cv::inpaint(filled, mask, filled, kRadius, cv::INPAINT_NS);
  filled.row(1).copyTo(filled.row(0));
  filled.col(1).copyTo(filled.col(0));
  return filled;
}

// Of a page or a spread with legible print. The widest is a spread of two landscape pages, which needs more pixels.
bool IsPageSize(cv::Size size) {
  constexpr int kFewestRows = 300;
  const double widestShape = size.height < kWorkingRows ? 2 : 3;
  return size.height >= kFewestRows && size.aspectRatio() <= widestShape;
}

// The small copy, inpainted and brought to the page's size. OpenCV's time grows with the masked area times the length
// of its rim, so up to the square of that area. The copy of a thumbnail or a strip can have many times a page's, and is
// reduced first.
cv::Mat InpaintedAtPageSize(const cv::Mat& small, const cv::Mat& mask, cv::Size page) {
  constexpr double kMostMaskedPixels = 60'000;
  const int masked = cv::countNonZero(mask);
  if (IsPageSize(page) || masked <= kMostMaskedPixels) return Resize(Inpainted(small, mask), page);
  const cv::Mat reduced = ScaleBy(small, std::sqrt(kMostMaskedPixels / masked)).image;
  return Resize(Inpainted(reduced, ResizedMask(mask, reduced.size())), page);
}

// The page, with the pixels under the small mask taken from the inpainted small copy.
cv::Mat FillFromSmallCopy(const cv::Mat& page, const cv::Mat& small, const cv::Mat& mask) {
  if (cv::countNonZero(mask) == 0) return page.clone();
  cv::Mat filled = InpaintedAtPageSize(small, mask, page.size());
  page.copyTo(filled, Resize(mask, page.size()) == 0);
  return filled;
}

bool HasColouredRegion(const cv::Mat& image) {
  constexpr int kRows = 500;
  constexpr double kLeastCoverage = 0.05;
  const std::optional<ScaledImage> small = WorkingCopyOfHeight(image, kRows);
  return small && MaskCoverage(LargestBlobMask(SaturatedPixelMask(small->image, kBlackLevel))) > kLeastCoverage;
}

// Black, or dark and dull: a dark colour is print.
cv::Mat NearlyBlackMask(const cv::Mat& image) {
  constexpr int kDarkLevel = 50;
  constexpr int kDullSaturation = 89;
  cv::Mat hsv;
  cv::cvtColor(image, hsv, cv::COLOR_BGR2HSV);
  cv::Mat darkAndDull;
  cv::inRange(hsv, cv::Scalar::all(0), cv::Scalar(255, kDullSaturation - 1, kDarkLevel - 1), darkAndDull);
  return darkAndDull | (MaxChannelGray(image) < kBlackLevel);
}

cv::Mat FillColouredPage(const cv::Mat& page, const ScaledImage& small) {
  constexpr int kWidestStrip = 200;
  constexpr int kAlwaysFilledFrame = 3;
  if (small.image.cols <= kWidestStrip) return page;
  cv::Mat dark = NearlyBlackMask(small.image);
  KeepMarginOnly(dark, kColouredMarginWidth, small.scale);
  const cv::Mat largest = Dilated(LargestBlobMask(GrowFromFrame(dark, 1)), cv::MORPH_ELLIPSE, {3, 3}) & dark;

  cv::Mat mask = Dilated(ResizedMask(largest, page.size()), cv::MORPH_ELLIPSE, {4, 4});
  DrawFrame(mask, kAlwaysFilledFrame);
  return Inpainted(page, mask);
}

// Dark, or a little darker than the surroundings.
cv::Mat ShadowMask(const cv::Mat& image) {
  constexpr double kShadowFraction = 0.95;
  const cv::Size surroundings(100, 100);
  const cv::Mat gray = AsGray(image);
  cv::Mat shadowLevel;
  cv::blur(gray, shadowLevel, surroundings);
  shadowLevel *= kShadowFraction;
  return (gray < shadowLevel) | (gray < kDarkFraction * cv::mean(gray)[0]);
}

cv::Mat FillMargins(const cv::Mat& page, const ScaledImage& small) {
  if (HasColouredRegion(small.image)) return FillColouredPage(page, small);
  cv::Mat shadows = ShadowMask(small.image);
  KeepMarginOnly(shadows, kMarginWidth, small.scale);
  return FillFromSmallCopy(page, small.image, SelectBorderRegions(shadows));
}

cv::Mat FillBlack(const cv::Mat& page, const cv::Mat& small) {
  constexpr double kLeastKept = 0.85;
  const cv::Scalar mean = cv::mean(small);
  cv::Scalar lightestDark;
  for (int c = 0; c < 3; ++c) lightestDark[c] = TruncToInt(kDarkFraction * mean[c]) - 1;
  cv::Mat dark;
  cv::inRange(small, cv::Scalar::all(0), lightestDark, dark);
  const cv::Mat mask = SelectBorderRegions(dark);
  return MaskCoverage(~mask) < kLeastKept ? page : FillFromSmallCopy(page, small, mask);
}

cv::Mat ReplaceFrame(const cv::Mat& page, const cv::Mat& small) {
  cv::Mat filled = InpaintedAtPageSize(small, SelectBorderRegions(ShadowMask(small)), page.size());
  const cv::Rect inside = InsideFrame(page.size(), kMarginWidth);
  if (!inside.empty()) page(inside).copyTo(filled(inside));
  return filled;
}

cv::Mat FillGrayPage(const cv::Mat& page, const cv::Mat& small) {
  constexpr int kJoiningFrame = 2;
  constexpr int kAlwaysFilledFrame = 10;
  const cv::Mat dark = small < kDarkFraction * cv::mean(small)[0];
  cv::Mat mask = ResizedMask(SelectBorderRegions(dark, kJoiningFrame), page.size());
  DrawFrame(mask, kAlwaysFilledFrame);
  return page.clone().setTo(TruncToInt(cv::mean(page)[0]), mask);
}

}  // namespace

cv::Mat InpaintDarkRegions(const cv::Mat& page, InpaintMode mode) {
  constexpr int kSmallestSide = 20;
  if (std::min(page.cols, page.rows) < kSmallestSide) return page;
  const std::optional<ScaledImage> small = WorkingCopyOfHeight(page, kWorkingRows);
  if (!small) return page;
  if (page.channels() == 1) return FillGrayPage(page, small->image);
  switch (mode) {
    case InpaintMode::kMargins: return FillMargins(page, *small);
    case InpaintMode::kBlack: return FillBlack(page, small->image);
    case InpaintMode::kFrame: return ReplaceFrame(page, small->image);
    default: return FillFromSmallCopy(page, small->image, SelectBorderRegions(ShadowMask(small->image)));
  }
}

}  // namespace kcv
