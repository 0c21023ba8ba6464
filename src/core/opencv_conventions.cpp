#include "core/opencv_conventions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

// Gaussian taps rounded to multiples of 1/256 and not renormalised. Those that round to 0 are left out.
cv::Mat CoarseGaussianKernel(int size) {
  constexpr double kSteps = 256;
  std::vector<float> taps;
  for (const double tap : cv::Mat_<double>(cv::getGaussianKernel(size, 0))) {
    const double steps = std::nearbyint(tap * kSteps);
    if (steps > 0) taps.push_back(static_cast<float>(steps / kSteps));
  }
  return cv::Mat(taps, true);
}

template <class Point>
cv::RotatedRect UprightExtent(const std::vector<Point>& points) {
  const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
  const cv::Point2f least(left.x, top.y);
  const cv::Point2f most(right.x, bottom.y);
  return {(least + most) / 2, cv::Size2f(most - least), 0};
}

// OpenCV 4 walks the hull the other way round, which mirroring the points undoes.
template <class Point>
cv::RotatedRect MirroredMinAreaRect(std::vector<Point> points) {
  if (points.empty()) return {};
  for (Point& point : points) point.y = -point.y;
  std::vector<Point> hull;
  cv::convexHull(points, hull);

  cv::RotatedRect rect = cv::minAreaRect(points);
  rect.angle = -rect.angle;
  if (hull.size() < 3) {
    if (rect.angle <= -90) rect.angle += 180;
    if (rect.angle > 90) rect.angle -= 180;
  } else if (rect.angle == 0 || rect.angle == -90) {
    rect = UprightExtent(hull);
  }
  rect.center.y = -rect.center.y;
  return rect;
}

std::pair<float, float> UpperEnd(const cv::Vec4f& segment) {
  return std::min(std::pair(segment[1], segment[0]), std::pair(segment[3], segment[2]));
}

constexpr int kCannyAperture = 3;

// One 16-bit channel each, without gaps between the rows.
struct Gradient {
  cv::Mat dx;
  cv::Mat dy;
};

std::vector<cv::Mat> ChannelDerivatives(const cv::Mat& image, int xOrder, int yOrder) {
  cv::Mat derivative;
  cv::Sobel(image, derivative, CV_16S, xOrder, yOrder, kCannyAperture, 1, 0, cv::BORDER_REPLICATE);
  std::vector<cv::Mat> channels;
  cv::split(derivative, channels);
  return channels;
}

void KeepSteeper(Gradient& kept, const Gradient& other) {
  auto* keptX = kept.dx.ptr<std::int16_t>();
  auto* keptY = kept.dy.ptr<std::int16_t>();
  const auto* otherX = other.dx.ptr<std::int16_t>();
  const auto* otherY = other.dy.ptr<std::int16_t>();
  for (std::size_t i = 0, count = kept.dx.total(); i < count; ++i) {
    // By arithmetic, because a compiler turns a choice into a branch here, which noise makes unpredictable.
    const int steeper = std::abs(otherX[i]) + std::abs(otherY[i]) > std::abs(keptX[i]) + std::abs(keptY[i]) ? 1 : 0;
    keptX[i] = static_cast<std::int16_t>(keptX[i] + steeper * (otherX[i] - keptX[i]));
    keptY[i] = static_cast<std::int16_t>(keptY[i] + steeper * (otherY[i] - keptY[i]));
  }
}

// For each pixel, that of the first channel where it is steepest. cv::Canny makes the same choice, but pixel by pixel,
// which takes longer than all its other work. In bands that stay in the cache; each sees the pixels around it.
Gradient SteepestGradient(const cv::Mat& image) {
  constexpr int kBandRows = 16;
  Gradient gradient{cv::Mat(image.size(), CV_16SC1), cv::Mat(image.size(), CV_16SC1)};
  for (const cv::Range rows : RowBands(image, kBandRows)) {
    const std::vector<cv::Mat> dx = ChannelDerivatives(image.rowRange(rows), 1, 0);
    const std::vector<cv::Mat> dy = ChannelDerivatives(image.rowRange(rows), 0, 1);
    Gradient steepest{dx.front(), dy.front()};
    for (std::size_t channel = 1; channel < dx.size(); ++channel) KeepSteeper(steepest, {dx[channel], dy[channel]});
    steepest.dx.copyTo(gradient.dx.rowRange(rows));
    steepest.dy.copyTo(gradient.dy.rowRange(rows));
  }
  return gradient;
}

// cv::findContours puts a frame of unset pixels around what it is given, so it is given what lies inside the frame.
cv::Rect ContourSearchArea(const cv::Mat& mask) { return {1, 1, mask.cols - 2, mask.rows - 2}; }

void CheckResize(cv::Size size, int interpolation) {
  CV_Assert(IsImageSize(size) && interpolation >= cv::INTER_NEAREST && interpolation <= cv::INTER_LANCZOS4);
}

}  // namespace

cv::Mat GaussianAdaptiveThreshold(const cv::Mat& gray, int blockSize) {
  const cv::Mat kernel = CoarseGaussianKernel(blockSize);
  // In bands, because the means of a whole page take four times its size. Each band sees the rows around it.
  constexpr int kBandRows = 512;
  cv::Mat binary(gray.size(), CV_8UC1);
  cv::Mat mean;
  for (const cv::Range rows : RowBands(gray, kBandRows)) {
    cv::sepFilter2D(gray.rowRange(rows), mean, CV_32F, kernel, kernel, {-1, -1}, 0, cv::BORDER_REPLICATE);
    mean.convertTo(binary.rowRange(rows), CV_8U);
  }
  cv::compare(gray, binary, binary, cv::CMP_GT);
  return binary;
}

cv::RotatedRect MinAreaRect(const std::vector<cv::Point>& points) { return MirroredMinAreaRect(points); }

cv::RotatedRect MinAreaRect(const std::vector<cv::Point2f>& points) { return MirroredMinAreaRect(points); }

cv::RotatedRect EnclosingRect(const Quad& corners) {
  return MinAreaRect(std::vector<cv::Point2f>(corners.begin(), corners.end()));
}

std::vector<Contour> FindContours(const cv::Mat& mask, cv::RetrievalModes retrieval,
                                  cv::ContourApproximationModes approximation) {
  std::vector<Contour> contours;
  const cv::Rect interior = ContourSearchArea(mask);
  if (!interior.empty()) cv::findContours(mask(interior), contours, retrieval, approximation, interior.tl());
  return contours;
}

ContourTree FindContoursWithHoles(const cv::Mat& mask, cv::ContourApproximationModes approximation) {
  ContourTree tree;
  const cv::Rect interior = ContourSearchArea(mask);
  if (!interior.empty()) {
    cv::findContours(mask(interior), tree.contours, tree.links, cv::RETR_CCOMP, approximation, interior.tl());
  }
  return tree;
}

Circle MinEnclosingCircle(const Contour& points) {
  constexpr float kMargin = 1.03F;
  Circle circle;
  cv::minEnclosingCircle(points, circle.centre, circle.radius);
  circle.radius *= kMargin;
  return circle;
}

std::vector<cv::Vec4f> SegmentDetector::Detect(const cv::Mat& gray) {
  std::vector<cv::Vec4f> segments;
  detector_->detect(gray, segments);
  std::ranges::stable_sort(segments, {}, UpperEnd);
  return segments;
}

cv::Mat CannyEdges(const cv::Mat& image, double lowThreshold, double highThreshold) {
  cv::Mat edges;
  if (image.channels() == 1 && !image.isSubmatrix()) {
    cv::Canny(image, edges, lowThreshold, highThreshold, kCannyAperture);
  } else {
    const auto [dx, dy] = SteepestGradient(image);
    cv::Canny(dx, dy, edges, lowThreshold, highThreshold);
  }
  return edges;
}

void DrawLine(cv::Mat& image, cv::Point from, cv::Point to, const cv::Scalar& colour, int thickness,
              cv::LineTypes type) {
  constexpr int kThickest = 32767;
  CV_Assert(thickness >= 0 && thickness <= kThickest);
  // OpenCV walks a thick line from end to end, in arithmetic that overflows, however little of it shows.
  const cv::Point2l margin(kThickest, kThickest);
  cv::Point2l start = cv::Point2l(from) + margin;
  cv::Point2l end = cv::Point2l(to) + margin;
  if (!cv::clipLine(cv::Size2l(image.size()) + cv::Size2l(margin + margin), start, end)) return;
  cv::line(image, start - margin, end - margin, colour, std::max(thickness, 1), type);
}

cv::Mat Resize(const cv::Mat& image, cv::Size size, int interpolation) {
  CheckResize(size, interpolation);
  cv::Mat resized;
  cv::resize(image, resized, size, 0, 0, interpolation);
  return resized;
}

cv::Mat ResizeByFactor(const cv::Mat& image, double factor, int interpolation) {
  CheckResize({RoundToInt(image.cols * factor), RoundToInt(image.rows * factor)}, interpolation);
  cv::Mat resized;
  cv::resize(image, resized, {}, factor, factor, interpolation);
  return resized;
}

std::optional<cv::Mat> GrabCut(const cv::Mat& image, const cv::Mat& mask, int iterations) {
  try {
    cv::Mat segmented = mask.clone();
    cv::Mat backgroundModel;
    cv::Mat foregroundModel;
    cv::grabCut(image, segmented, {}, backgroundModel, foregroundModel, iterations, cv::GC_INIT_WITH_MASK);
    return segmented;
  } catch (const cv::Exception&) {
    return std::nullopt;
  }
}

cv::Rect UniteRects(const cv::Rect& a, const cv::Rect& b) {
  return RectFromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.br().x, b.br().x),
                       std::max(a.br().y, b.br().y));
}

}  // namespace kcv
