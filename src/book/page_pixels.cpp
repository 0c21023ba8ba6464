/*
 * Scales, warps and masks pixels through OpenCV and keeps no state between calls. Both
 * working-copy functions share one set of width limits, and the masks come back as new matrices,
 * while the warp writes into the caller's own.
 */
#include "book/page_pixels.h"

#include "core/numeric.h"
#include "ops/gradient.h"
#include "ops/mask.h"

namespace kcv {

std::optional<ScaledImage> MakeWorkingCopy(const cv::Mat& image, double scale) {
  constexpr int kNarrowest = 3;
  constexpr int kWidest = 10'000;
  constexpr int kWidestEnlarged = 4000;
  const int width = TruncToInt(image.cols * scale);
  // Enlarging has the tighter limit: 2500 columns at scale 2 would become 5000 and are refused,
  // while 10000 columns at scale 1 pass.
  if (width < kNarrowest || width > (scale > 1 ? kWidestEnlarged : kWidest)) return std::nullopt;
  return ScaleBy(image, scale);
}

std::optional<ScaledImage> WorkingCopyOfHeight(const cv::Mat& image, int rows) {
  return MakeWorkingCopy(image, static_cast<double>(rows) / image.rows);
}

void StretchQuadOver(const cv::Mat& image, const Quad2f& corners, cv::Mat target) {
  const float right = target.cols - 1;
  const float bottom = target.rows - 1;
  const Quad2f upright{{{0, 0}, {right, 0}, {right, bottom}, {0, bottom}}};
  // `target` must have the type of `image`, or OpenCV allocates another matrix and the caller's
  // pixels stay as they were.
  cv::warpPerspective(image, target, cv::getPerspectiveTransform(upright.data(), corners.data()), target.size(),
                      cv::INTER_LINEAR | cv::WARP_INVERSE_MAP);
}

cv::Mat SaturatedPixelMask(const cv::Mat& image, int darkLevel) {
  constexpr int kLeastSaturation = 64;
  cv::Mat hsv;
  cv::cvtColor(image, hsv, cv::COLOR_BGR2HSV);
  cv::Mat mask;
  // Both bounds are inclusive, so the added 1 makes a brightness equal to `darkLevel` fail.
  cv::inRange(hsv, cv::Scalar(0, kLeastSaturation, darkLevel + 1), cv::Scalar::all(255), mask);
  return mask;
}

cv::Mat StrongestEdgeBlob(const cv::Mat& image, cv::Point topLeft, cv::Point bottomRight) {
  constexpr float kAboveMeanGradient = 1.6F;
  const cv::Mat edges =
      GradientThresholdInRect(image, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, kAboveMeanGradient);
  return Dilated(LargestBlobMask(edges), cv::MORPH_RECT, {4, 3});
}

}  // namespace kcv
