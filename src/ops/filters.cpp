/*
 * Maps mode numbers to chains of OpenCV filters for edge pictures and noise removal. The Sobel
 * modes and the thin outlines are delegated to the gradient code, while the Laplacian and the
 * smoothing filters are built here from small helpers. The input's pixels are not written to.
 * Where nothing is to be done, the result is the input's own header, so a caller must not take it
 * for a separate copy.
 */
#include "ops/filters.h"

#include <algorithm>
#include <cstdint>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "ops/gradient.h"

namespace kcv {
namespace {

cv::Mat Gaussian(const cv::Mat& image, int size) {
  cv::Mat blurred;
  cv::GaussianBlur(image, blurred, {size, size}, 0);
  return blurred;
}

cv::Mat LaplacianEdges(const cv::Mat& image) {
  constexpr int kAperture = 3;
  cv::Mat edges;
  // The signed 16-bit result keeps negative responses, which an 8-bit one would cut to 0. The next
  // step takes absolute values and saturates: -40 becomes 40 and -300 becomes 255.
  cv::Laplacian(AsGray(Gaussian(image, 3), GrayWeights::kSwapped), edges, CV_16S, kAperture);
  cv::convertScaleAbs(edges, edges);
  return edges;
}

cv::Mat ThinEdges(const cv::Mat& image) {
  cv::Mat blurred;
  cv::blur(AsGray(image), blurred, {3, 3});
  return PrintOutlines(blurred);
}

// No larger than it takes to reach across the image from any pixel.
cv::Mat SquareElement(int size, cv::Size image) {
  // For a side of 10 the limit is 19, nine pixels either way from the middle. The 64-bit type
  // keeps the doubling from overflowing.
  const auto limit = [&](std::int64_t side) { return static_cast<int>(std::min<std::int64_t>(size, 2 * side - 1)); };
  return cv::Mat::ones(limit(image.height), limit(image.width), CV_8UC1);
}

}  // namespace

cv::Mat ComputeEdgeImage(const cv::Mat& image, EdgeMode mode) {
  constexpr int kOffset = 1;
  switch (mode) {
    case EdgeMode::kSobelX: return AbsoluteSobel(image, Axis::kX, kOffset);
    case EdgeMode::kSobelY: return AbsoluteSobel(image, Axis::kY, kOffset);
    case EdgeMode::kSobel: return SobelMagnitudePerChannel(image, kOffset);
    case EdgeMode::kLaplacian: return LaplacianEdges(image);
    case EdgeMode::kCanny: return ThinEdges(image);
    default: return {};
  }
}

cv::Mat ApplyNoiseFilter(const cv::Mat& image, NoiseFilter filter) {
  constexpr int kDiameter = 25;
  constexpr int kColourSigma = 50;
  constexpr int kSpaceSigma = 12;
  cv::Mat smoothed;
  switch (filter) {
    case NoiseFilter::kMedian: cv::medianBlur(image, smoothed, 3); return smoothed;
    case NoiseFilter::kGaussian3: return Gaussian(image, 3);
    case NoiseFilter::kGaussian5: return Gaussian(image, 5);
    case NoiseFilter::kGaussian7: return Gaussian(image, 7);
    case NoiseFilter::kBilateral:
      // cv::bilateralFilter cannot work in place, hence the separate result.
      cv::bilateralFilter(image, smoothed, kDiameter, kColourSigma, kSpaceSigma);
      return smoothed;
    default: return image;
  }
}

cv::Mat CloseNoise(const cv::Mat& image, int passes, int size) {
  constexpr int kDefaultSize = 3;
  if (size < 0) return {};
  const cv::Mat element = SquareElement(size == 0 ? kDefaultSize : size, image.size());
  // An odd element has done all it can after one pass. An even one also moves the picture by a pixel each time, until
  // nothing is left to move.
  cv::Mat current = image;
  for (int pass = 0; pass < passes; ++pass) {
    // Declared inside the loop, so that each pass has its own pixels. With a shared buffer,
    // `current` and `closed` would be the same from the second pass on, and the comparison below
    // would stop too early.
    cv::Mat closed;
    cv::morphologyEx(current, closed, cv::MORPH_CLOSE, element);
    // Size 0 counts as even here, so its element of 3 runs a second pass before the lack of change
    // ends the loop.
    if (size % 2 == 1 || cv::norm(closed, current, cv::NORM_INF) == 0) return closed;
    current = closed;
  }
  return current;
}

}  // namespace kcv
