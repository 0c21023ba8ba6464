/*
 * Turns images with one affine matrix about the centre, which the callers pair with a canvas size
 * and a border rule. The two same-size functions keep the source's size. RotateEnlarge hands whole
 * quarter turns to cv::rotate, which moves pixels without interpolating, and for other angles
 * shifts the matrix onto a new canvas. All three call CanRotate first, since no matrix can be made
 * from an angle that is not finite.
 */
#include "ops/rotation.h"

#include <cmath>
#include <numbers>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

bool CanRotate(const cv::Mat& image, float degrees) { return !image.empty() && std::isfinite(degrees); }

cv::Matx23d AboutCentre(cv::Size size, float degrees) {
  // Converting to float before halving keeps the half pixel of an odd side: a width of 5 has its
  // centre at 2.5.
  return cv::getRotationMatrix2D_(cv::Point2f(cv::Point(size)) / 2, degrees, 1);
}

cv::Mat WarpOntoBlack(const cv::Mat& image, const cv::Matx23f& transform, cv::Size size) {
  cv::Mat warped = CreateImageMatrix(size.width, size.height, image.channels());
  cv::warpAffine(image, warped, transform, size);
  return warped;
}

// Projects both sides onto each axis. 100 by 50 at 30 degrees gives 0.5 * 50 + 0.866 * 100, cut to
// 111 wide, and 93 high.
cv::Size TurnedExtent(cv::Size size, float degrees) {
  const auto radians = static_cast<float>(degrees * std::numbers::pi / 180);
  const double sine = std::abs(std::sin(radians));
  const double cosine = std::abs(std::cos(radians));
  return {TruncToInt(sine * size.height + cosine * size.width), TruncToInt(sine * size.width + cosine * size.height)};
}

// `quarters` is from -3 to 3.
cv::Mat TurnByQuarters(const cv::Mat& image, int quarters) {
  cv::Mat turned;
  // Adding 4 keeps the remainder from being negative: -90 degrees arrives as -1 and becomes 3, a
  // clockwise quarter.
  switch ((quarters + 4) % 4) {
    case 1: cv::rotate(image, turned, cv::ROTATE_90_COUNTERCLOCKWISE); break;
    case 2: cv::rotate(image, turned, cv::ROTATE_180); break;
    case 3: cv::rotate(image, turned, cv::ROTATE_90_CLOCKWISE); break;
    default: image.copyTo(turned);
  }
  return turned;
}

}  // namespace

cv::Mat RotateKeepSize(const cv::Mat& image, float degrees) {
  if (!CanRotate(image, degrees)) return {};
  if (degrees == 0) return image.clone();  // What deskewing finds for most pages.
  return WarpOntoBlack(image, AboutCentre(image.size(), degrees), image.size());
}

cv::Mat RotateKeepSizeMirrored(const cv::Mat& image, float degrees) {
  if (!CanRotate(image, degrees)) return {};
  cv::Mat turned;
  cv::warpAffine(image, turned, AboutCentre(image.size(), degrees), image.size(), cv::INTER_CUBIC, cv::BORDER_REFLECT);
  return turned;
}

cv::Mat RotateEnlarge(const cv::Mat& image, float degrees) {
  if (!CanRotate(image, degrees)) return {};
  if (std::fmod(degrees, 90) == 0) return TurnByQuarters(image, TruncToInt(std::fmod(degrees, 360) / 90));

  const cv::Size canvas = TurnedExtent(image.size(), degrees);
  cv::Matx23f transform = AboutCentre(image.size(), degrees);
  // Moves the image's centre to the canvas's: from 100 to 111 columns, the shift is 5.5.
  transform(0, 2) += static_cast<float>(canvas.width - image.cols) / 2;
  transform(1, 2) += static_cast<float>(canvas.height - image.rows) / 2;
  // The centre lies half a pixel beyond the middle pixel, which adds up to a whole one over a quarter turn.
  transform(degrees < 0 ? 0 : 1, 2) -= 1;
  return WarpOntoBlack(image, transform, canvas);
}

}  // namespace kcv
