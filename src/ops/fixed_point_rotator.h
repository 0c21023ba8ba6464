// Straightens a part of a picture without turning the rest of it.
#pragma once

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

class FixedPointRotator {
 public:
  // `source` is gray or colour. A positive angle turns counter-clockwise on the screen.
  FixedPointRotator(const cv::Mat& source, float degrees) : FixedPointRotator(source, degrees, source.size()) {}

  // Turns a picture of size `canvas`, about its centre, that has `source` at its top left and the fill elsewhere.
  FixedPointRotator(cv::Mat source, float degrees, cv::Size canvas);

  // The upright rectangle of the turned picture that lies between four points of the source, less 5 pixels at the left
  // and top and 3 at the right and bottom. What comes from within 2 pixels of the source's edge, or from beyond it,
  // is `fill`. Empty when the rectangle has no area, or passes the right or bottom of the turned picture.
  cv::Mat Rotate(const Quad& corners, const cv::Scalar& fill) const;

 private:
  cv::Size TurnedSize() const;
  cv::Point ToTurned(cv::Point point) const;
  cv::Point2f ToSource(cv::Point point) const;
  cv::Rect InnerRect(const Quad& corners) const;

  template <int Channels>
  void Render(cv::Mat& output, cv::Point2f origin) const;

  cv::Mat source_;
  cv::Size canvas_;
  float sine_;
  float cosine_;
};

}  // namespace kcv
