// Each output row is a straight walk through the source, in steps that are whole multiples of 1/1024 pixel, so the
// bilinear sampling needs integers only. The geometry is in single precision.
#include "ops/fixed_point_rotator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

// Ten bits keep the sampling within int: the largest sum is 255 * 1024 * 1024, about 267 million.
// With twelve bits it would overflow.
constexpr int kFractionBits = 10;
constexpr int kOne = 1 << kFractionBits;
constexpr int kUnsampledEdge = 2;

float Radians(float degrees) {
  constexpr double kPi = 3.1415926;
  return static_cast<float>(degrees / 180.0 * kPi);
}

// Goes through a float point, so that an odd size keeps its half: 5 gives 2.5.
cv::Point2f Half(cv::Size size) { return cv::Point2f(cv::Point(size)) / 2; }

// The fraction beyond 1/1024 is cut off, and 0.5 becomes 512. The 64-bit result leaves room for
// the products with row numbers.
std::int64_t ToFixed(float value) { return TruncToInt(static_cast<double>(value) * kOne); }

// The two middle values of one coordinate.
std::pair<double, double> InnerPair(Quad points, int cv::Point::*coordinate) {
  // Sorts its own copy and drops the outermost values, so the order of the corners does not
  // matter: 95, 10, 90, 12 gives 12 and 90.
  std::ranges::sort(points, {}, coordinate);
  return {points[1].*coordinate, points[2].*coordinate};
}

}  // namespace

// Copies only the matrix header, so the pixels are shared with the caller's matrix and must stay
// unchanged until Rotate is done.
FixedPointRotator::FixedPointRotator(cv::Mat source, float degrees, cv::Size canvas)
    : source_(std::move(source)),
      canvas_(canvas),
      sine_(std::sin(Radians(degrees))),
      cosine_(std::cos(Radians(degrees))) {}

// Finds the wanted rectangle in the turned picture, then maps its top left corner back to the
// source, from where Render walks. Only the pixels of that rectangle are computed.
cv::Mat FixedPointRotator::Rotate(const Quad& corners, const cv::Scalar& fill) const {
  const cv::Rect inner = InnerRect(corners);
  if (source_.empty() || !IsImageSize(inner.size())) return {};
  const cv::Size turned = TurnedSize();
  if (inner.br().x > turned.width || inner.br().y > turned.height) return {};

  // Filled beforehand, because Render leaves out the pixels it cannot sample.
  cv::Mat output(inner.size(), source_.type(), fill);
  // Anything but one channel is read as three, so the source must have one or three.
  if (source_.channels() == 1) {
    Render<1>(output, ToSource(inner.tl()));
  } else {
    Render<3>(output, ToSource(inner.tl()));
  }
  return output;
}

// Measures between the outermost pixels, not their count: a canvas of 101 x 51 gives 100 x 50 at 0
// degrees. The absolute values pick the farthest corner for any angle.
cv::Size FixedPointRotator::TurnedSize() const {
  const cv::Point2f corner = Half(canvas_ - cv::Size(1, 1));
  const auto span = [](float a, float b) { return TruncToInt(2 * (std::abs(a) + std::abs(b)) + 0.5); };
  return {span(cosine_ * corner.x, sine_ * corner.y), span(sine_ * corner.x, cosine_ * corner.y)};
}

// Turns about the centre of the canvas and moves that centre to the middle of the turned picture.
// The result is cut to whole pixels.
cv::Point FixedPointRotator::ToTurned(cv::Point point) const {
  const cv::Point2f from = Half(canvas_);
  const cv::Point2f to = Half(TurnedSize());
  const cv::Point2f shift(-from.x * cosine_ - from.y * sine_ + to.x, from.x * sine_ - from.y * cosine_ + to.y);
  const cv::Point2f at = point;
  return TruncToPoint(cv::Point2f(cosine_ * at.x + sine_ * at.y, -sine_ * at.x + cosine_ * at.y) + shift);
}

// The inverse of ToTurned, but with the fraction kept, since sampling starts from it.
cv::Point2f FixedPointRotator::ToSource(cv::Point point) const {
  const cv::Point2f from = Half(TurnedSize());
  const cv::Point2f to = Half(canvas_);
  const cv::Point2f at = point;
  return {-from.x * cosine_ + from.y * sine_ + to.x + at.x * cosine_ - at.y * sine_,
          -from.x * sine_ - from.y * cosine_ + to.y + at.x * sine_ + at.y * cosine_};
}

cv::Rect FixedPointRotator::InnerRect(const Quad& corners) const {
  constexpr int kNearInset = 5;
  constexpr int kFarInset = 3;
  Quad turned;
  std::ranges::transform(corners, turned.begin(), [&](cv::Point corner) { return ToTurned(corner); });
  const auto [left, right] = InnerPair(turned, &cv::Point::x);
  const auto [top, bottom] = InnerPair(turned, &cv::Point::y);
  // Inner values of 12 and 90 become edges of 17 and 87. Points too close together leave no area,
  // which Rotate rejects.
  return RectFromEdges(TruncToInt(left + kNearInset), TruncToInt(top + kNearInset), TruncToInt(right - kFarInset),
                       TruncToInt(bottom - kFarInset));
}

// A step to the right in the output moves (cosine, sine) in the source, and a step down moves
// (-sine, cosine). The channel count is a template argument, so the inner loop has a fixed length.
template <int Channels>
void FixedPointRotator::Render(cv::Mat& output, cv::Point2f origin) const {
  // Each step is short by less than 1/1024 pixel, so the walk strays by less than one pixel in
  // 1024 steps.
  const std::int64_t sine = ToFixed(sine_);
  const std::int64_t cosine = ToFixed(cosine_);
  // For 10 columns this admits 2 to 7, so the neighbour to the right, at most 8, always exists.
  // The same holds for the rows.
  const cv::Rect_<std::int64_t> sampled(kUnsampledEdge, kUnsampledEdge, source_.cols - 2 * kUnsampledEdge,
                                        source_.rows - 2 * kUnsampledEdge);
  const std::uint8_t* pixels = source_.data;
  const auto stride = static_cast<std::int64_t>(source_.step[0]);

  for (int row = 0; row < output.rows; ++row) {
    std::int64_t x = ToFixed(origin.x) - (row + 1) * sine;
    std::int64_t y = ToFixed(origin.y) + (row + 1) * cosine;
    std::uint8_t* target = output.ptr(row);
    for (const std::uint8_t* end = target + RowBytes(output); target != end;
         target += Channels, x += cosine, y += sine) {
      // The shift gives the pixel and the mask below the fraction: 2560 is pixel 2 and 512/1024.
      const cv::Point2l whole(x >> kFractionBits, y >> kFractionBits);
      if (!sampled.contains(whole)) continue;
      const int across = static_cast<int>(x & (kOne - 1));
      const int down = static_cast<int>(y & (kOne - 1));
      const std::uint8_t* above = pixels + whole.y * stride + whole.x * Channels;
      const std::uint8_t* below = above + stride;
      for (int channel = 0; channel < Channels; ++channel) {
        // With `across` at 256, levels 100 and 200 give 128000, which is 125 times 1024. Both
        // scalings are removed together at the end, so nothing is rounded in between.
        const int upper = above[channel] * (kOne - across) + above[channel + Channels] * across;
        const int lower = below[channel] * (kOne - across) + below[channel + Channels] * across;
        target[channel] = (upper * (kOne - down) + lower * down) >> (2 * kFractionBits);
      }
    }
  }
}

}  // namespace kcv
