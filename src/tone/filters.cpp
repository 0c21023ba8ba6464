/*
 * Smooths or sharpens with a Gaussian blur; sharpening subtracts a share of the blur from an
 * enlarged share of the picture.
 */
#include "tone/filters.h"

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"

namespace kcv {

bool DescreenByBlur(cv::Mat& image) {
  if (image.channels() != 3) return false;
  cv::Mat blurred;
  cv::GaussianBlur(image, blurred, {7, 7}, 0);
  return Overwrite(image, blurred);
}

cv::Mat UnsharpMask(const cv::Mat& image, float radius, int amountPercent) {
  constexpr float kLargestRadius = 250;  // The blur's time grows with the radius, and must stay bounded.
  // Written as a negation so that NaN is turned away too.
  if (!(radius >= 0 && radius <= kLargestRadius)) return {};
  if (radius == 0) return image.clone();
  const double amount = amountPercent / 100.0F;
  cv::Mat result;
  cv::GaussianBlur(image, result, {}, radius);
  // With 50 percent, a pixel of 100 whose blur is 80 becomes 150 - 40 = 110.
  cv::addWeighted(image, 1 + amount, result, -amount, 0, result);
  return result;
}

}  // namespace kcv
