// Detectors work on a copy of a set size, so that their constants mean the same at every resolution.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "core/geometry.h"

namespace kcv {

// A working copy, and the way between its coordinates and the source's. Every conversion truncates toward zero.
struct ScaledImage {
  cv::Mat image;     // To be read only: at the source's size it is the source itself.
  double scale = 1;  // Working pixels per source pixel.

  cv::Point ToSource(cv::Point2d point) const;
  Quad ToSource(const Quad& corners) const;
  Quad ToSource(const Quad2f& corners) const;
  cv::Rect ToSource(const cv::Rect& rect) const;
  cv::Rect ToWorking(const cv::Rect& rect) const;
};

// In all of these no side falls below one pixel. An enlargement stops at a length of 16384 pixels, since a thin
// strip would otherwise grow to gigabytes; `scale` is the one that was applied.

// Both sides are multiplied and truncated.
ScaledImage ScaleBy(const cv::Mat& image, double scale, int interpolation = cv::INTER_LINEAR);

// The named side becomes exactly `length`; the other is multiplied by the scale and truncated.
ScaledImage ScaleWidthTo(const cv::Mat& image, int length, int interpolation = cv::INTER_LINEAR);
ScaledImage ScaleLongerSideTo(const cv::Mat& image, int length, int interpolation = cv::INTER_LINEAR);

// The shorter side becomes exactly `length`; the other follows from the exact ratio of the sides, truncated.
ScaledImage ScaleShorterSideTo(const cv::Mat& image, int length, int interpolation = cv::INTER_LINEAR);

}  // namespace kcv
