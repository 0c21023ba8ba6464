// The 16-bit derivatives of a whole page would be four times its size, so they are formed in bands of rows that stay
// in the cache.
#include "ops/gradient.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

// `filter` of each band, put together. A filter sees the rows around its band, but nothing around the image.
template <class Filter>
cv::Mat FilterInBands(const cv::Mat& image, const Filter& filter) {
  constexpr int kBandRows = 32;
  // A fresh header over the same pixels forgets any larger matrix that the image was cut from, so
  // filters cannot read beyond the image. Bands cut from this header still let them see
  // neighbouring rows.
  const cv::Mat isolated(image.size(), image.type(), image.data, image.step);
  cv::Mat result(image.size(), image.type());
  for (const cv::Range rows : RowBands(image, kBandRows)) {
    // The filter must keep the size and type of its band, since the result is allocated
    // beforehand.
    filter(isolated.rowRange(rows)).copyTo(result.rowRange(rows));
  }
  return result;
}

cv::Mat AbsoluteSobelOfBand(const cv::Mat& band, Axis axis, int offset) {
  constexpr int kAperture = 3;
  cv::Mat derivative;
  // Signed 16 bits hold the falling slopes too. The offset is added before the absolute value is
  // taken, so with an offset of 1 a flat area gives 1, a slope of 40 gives 41 and one of -40 gives
  // 39.
  cv::Sobel(band, derivative, CV_16S, axis == Axis::kX ? 1 : 0, axis == Axis::kY ? 1 : 0, kAperture, 1, offset);
  cv::convertScaleAbs(derivative, derivative);
  return derivative;
}

// The floor keeps faint noise on a nearly blank page from counting as edges: with a factor of 2, a
// mean of 10 still cuts at 40, while a mean of 30 cuts at 60. Only the first channel is averaged,
// so the magnitude must be gray.
cv::Mat StrongEdges(const cv::Mat& magnitude, float factor) {
  constexpr double kWeakestEdge = 40;
  return GlobalThreshold(magnitude, std::max(kWeakestEdge, cv::mean(magnitude)[0] * factor));
}

}  // namespace

cv::Mat AbsoluteSobel(const cv::Mat& image, Axis axis, int offset) {
  return FilterInBands(image, [&](const cv::Mat& band) { return AbsoluteSobelOfBand(band, axis, offset); });
}

// Averages the two absolute derivatives instead of taking a root: 100 and 40 give 70. The result
// therefore stays within 8 bits.
cv::Mat SobelMagnitudePerChannel(const cv::Mat& image, int offset) {
  return FilterInBands(image, [&](const cv::Mat& band) {
    cv::Mat magnitude = AbsoluteSobelOfBand(band, Axis::kX, offset);
    cv::addWeighted(magnitude, 0.5, AbsoluteSobelOfBand(band, Axis::kY, offset), 0.5, 0, magnitude);
    return magnitude;
  });
}

cv::Mat SobelMagnitude(const cv::Mat& image) { return SobelMagnitudePerChannel(AsGray(image)); }

cv::Mat GradientThreshold(const cv::Mat& image, float factor) { return StrongEdges(SobelMagnitude(image), factor); }

cv::Mat GradientThresholdInRect(const cv::Mat& image, int left, int top, int right, int bottom, float factor) {
  cv::Mat mask = cv::Mat::zeros(image.size(), CV_8UC1);
  // Leaves a ring of at least one pixel, so that each marked pixel has real neighbours for the 3 x
  // 3 filter.
  const cv::Rect marked = RectFromEdges(std::max(left, 1), std::max(top, 1), std::min(right, image.cols - 2),
                                        std::min(bottom, image.rows - 2));
  if (marked.empty()) return mask;

  // One more row and column than are marked enter the mean that sets the threshold.
  const cv::Size measured = marked.size() + cv::Size(1, 1);
  const cv::Rect withNeighbours(marked.tl() - cv::Point(1, 1), measured + cv::Size(2, 2));
  // Filters the area with its ring and then cuts the ring off, as its values rest on made-up
  // neighbours.
  const cv::Mat magnitude = SobelMagnitude(image(withNeighbours))(cv::Rect({1, 1}, measured));
  // The extra row and column are dropped here, so they influence the threshold but never appear in
  // the mask.
  StrongEdges(magnitude, factor)(cv::Rect({}, marked.size())).copyTo(mask(marked));
  return mask;
}

// Gradients between the two thresholds count only where they connect to a stronger one.
cv::Mat PrintOutlines(const cv::Mat& image) {
  constexpr double kLowThreshold = 50;
  constexpr double kHighThreshold = 150;
  return CannyEdges(image, kLowThreshold, kHighThreshold);
}

}  // namespace kcv
