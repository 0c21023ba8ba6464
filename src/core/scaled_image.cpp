/*
 * Makes resized working copies and converts coordinates between them and their source. The public
 * scaling functions each work out a factor and an untruncated target size, which ScaleToSize
 * limits and turns into pixels. The factor stays with the copy: ToSource divides by it, ToWorking
 * multiplies. Images must not be empty, since the ratios divide by their sides.
 */
#include "core/scaled_image.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

constexpr int kLongestEnlargedSide = 16384;

float Ratio(int length, int sourceLength) { return static_cast<float>(length) / static_cast<float>(sourceLength); }

ScaledImage ScaleToSize(const cv::Mat& image, double scale, cv::Size2d size, int interpolation) {
  // A side of 4000 may grow 16384 / 4000 = 4.096 times. The floor of 1 keeps a source that is
  // already longer from being shrunk.
  const float largestScale = std::max(Ratio(kLongestEnlargedSide, std::max(image.cols, image.rows)), 1.0F);
  // Recurses only once, because ScaleBy returns here with exactly the limit. The requested size is
  // dropped so that both sides follow the reduced factor.
  if (scale > largestScale) return ScaleBy(image, largestScale, interpolation);
  const cv::Size whole(std::max(TruncToInt(size.width), 1), std::max(TruncToInt(size.height), 1));
  // Sizes are compared after truncation: 1000 by 500 at 1.0005 returns the source itself, with
  // `scale` still 1.0005.
  return {whole == image.size() ? image : Resize(image, whole, interpolation), scale};
}

}  // namespace

cv::Point ScaledImage::ToSource(cv::Point2d point) const { return TruncToPoint({point.x / scale, point.y / scale}); }

Quad ScaledImage::ToSource(const Quad& corners) const {
  return {ToSource(corners[0]), ToSource(corners[1]), ToSource(corners[2]), ToSource(corners[3])};
}

Quad ScaledImage::ToSource(const Quad2f& corners) const {
  return {ToSource(corners[0]), ToSource(corners[1]), ToSource(corners[2]), ToSource(corners[3])};
}

cv::Rect ScaledImage::ToSource(const cv::Rect& rect) const {
  // The size is truncated apart from the position. At scale 0.625, x = 3 and width = 3 both become
  // 4, so the right edge is 8, although 6 / 0.625 truncates to 9.
  return {ToSource(rect.tl()), cv::Size(ToSource(cv::Point2d(rect.width, rect.height)))};
}

cv::Rect ScaledImage::ToWorking(const cv::Rect& rect) const {
  const auto scaled = [&](double value) { return TruncToInt(value * scale); };
  return {scaled(rect.x), scaled(rect.y), scaled(rect.width), scaled(rect.height)};
}

ScaledImage ScaleBy(const cv::Mat& image, double scale, int interpolation) {
  return ScaleToSize(image, scale, cv::Size2d(image.size()) * scale, interpolation);
}

ScaledImage ScaleWidthTo(const cv::Mat& image, int length, int interpolation) {
  const float scale = Ratio(length, image.cols);
  // Passes `length` itself, as a product with the rounded float ratio could truncate to one pixel
  // less.
  return ScaleToSize(image, scale, cv::Size2d(length, image.rows * double{scale}), interpolation);
}

ScaledImage ScaleLongerSideTo(const cv::Mat& image, int length, int interpolation) {
  if (image.cols >= image.rows) return ScaleWidthTo(image, length, interpolation);
  const float scale = Ratio(length, image.rows);
  return ScaleToSize(image, scale, cv::Size2d(image.cols * double{scale}, length), interpolation);
}

ScaledImage ScaleShorterSideTo(const cv::Mat& image, int length, int interpolation) {
  const int shorter = std::min(image.cols, image.rows);
  // Multiplying before dividing keeps the shorter side exact: 3000 by 2000 with length 800 gives
  // 1200 by 800.
  const auto scaled = [&](double side) { return side * length / shorter; };
  return ScaleToSize(image, Ratio(length, shorter), {scaled(image.cols), scaled(image.rows)}, interpolation);
}

}  // namespace kcv
