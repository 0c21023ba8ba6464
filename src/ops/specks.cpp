// A median filter takes out single pixels, and the stronger modes whiten small blobs as well. Blobs are grown first, so
// that a dot close to a letter becomes a part of it and stays. The sizes are pixels of a working copy, whose sides
// shrink as the image's area grows: the larger the image, the larger the specks that go.
#include "ops/specks.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

cv::Size WorkingSize(cv::Size image) {
  constexpr double kPixelsAtFullSize = 9'000'000;
  constexpr double kLargestFactor = 9;
  const double factor = static_cast<float>(std::min(kPixelsAtFullSize / image.area(), kLargestFactor));
  return TruncToPoint(cv::Point2d(cv::Point(image)) * factor);
}

cv::Mat BinaryAtSize(const cv::Mat& gray, cv::Size size) {
  constexpr int kMidLevel = 128;
  cv::Mat binary = Resize(gray, size, cv::INTER_CUBIC);
  cv::threshold(binary, binary, kMidLevel, 255, cv::THRESH_BINARY);
  return binary;
}

// The outlines of the dark blobs, grown by 3 pixels, that have fewer than `maxPoints` points.
std::vector<Contour> FindSmallBlobs(const cv::Mat& binary, std::size_t maxPoints) {
  constexpr int kGrowthSize = 7;
  cv::Mat grown = ~binary;
  cv::dilate(grown, grown, cv::Mat::ones(kGrowthSize, kGrowthSize, CV_8UC1));
  std::vector<Contour> blobs = FindContours(grown);
  std::erase_if(blobs, [&](const Contour& blob) { return blob.size() >= maxPoints; });
  return blobs;
}

void Clean(cv::Mat& binary, SpeckMode mode) {
  constexpr std::size_t kMediumOutline = 40;  // A square of 4 pixels has less.
  constexpr std::size_t kStrongOutline = 70;  // A square of 12 pixels has less.
  const bool strong = mode == SpeckMode::kStrong;
  cv::medianBlur(binary, binary, strong ? 5 : 3);
  if (!strong && mode != SpeckMode::kMedium) return;
  for (const Contour& blob : FindSmallBlobs(binary, strong ? kStrongOutline : kMediumOutline)) {
    FillContour(binary, blob, 255);
  }
}

}  // namespace

SpeckResult RemoveBinarySpecks(cv::Mat& image, SpeckMode mode) {
  constexpr int kShortestSide = 10;
  if (image.channels() != 1) return SpeckResult::kNotGray;
  const cv::Size size = WorkingSize(image.size());
  if (std::min(size.width, size.height) < kShortestSide) return SpeckResult::kTooSmall;

  cv::Mat working = BinaryAtSize(image, size);
  Clean(working, mode);
  BinaryAtSize(working, image.size()).copyTo(image);
  return SpeckResult::kDone;
}

}  // namespace kcv
