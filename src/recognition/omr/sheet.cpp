/*
 * Converts template fractions to pixels, cuts out the pixels they cover and draws outlines,
 * tolerating rectangles that reach outside the strip.
 */
#include "recognition/omr/sheet.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/numeric.h"

namespace kcv {

cv::Rect ToPixels(const StripFraction& fraction, cv::Size strip) {
  // Two such values add up to 2^29, which still fits an int when a right or bottom edge is
  // computed.
  constexpr int kFarOutside = 1 << 28;
  const auto scale = [](double part, int whole) {
    return std::clamp(TruncToInt(part * whole), -kFarOutside, +kFarOutside);
  };
  return {scale(fraction.x, strip.width), scale(fraction.y, strip.height), scale(fraction.width, strip.width),
          scale(fraction.height, strip.height)};
}

cv::Mat PartOf(const cv::Mat& image, const cv::Rect& rect) {
  const cv::Rect inside = ClipRect(rect, image.size());
  // The view shares its pixels with the image.
  return inside.empty() ? cv::Mat() : image(inside);
}

void Outline(OmrRegion& region, const cv::Rect& rect, const cv::Scalar& colour) {
  if (!region.mark.empty() && !rect.empty()) cv::rectangle(region.mark, rect, colour);
}

}  // namespace kcv
