// Cutting a picture down, adding to its edges, and painting rectangles of it.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// A copy of as much of `wanted` as lies before the right and bottom edges, and of the whole image when that leaves a
// negative size. Otherwise empty when it has no pixels, or starts left of or above the image.
cv::Mat Cut(const cv::Mat& image, const cv::Rect& wanted);

struct Borders {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The image with borders around it; `colour` is for cv::BORDER_CONSTANT. Empty for a negative border or too large a
// result.
cv::Mat MakeBorder(const cv::Mat& image, const Borders& borders, cv::BorderTypes type, const cv::Scalar& colour = {});

enum class RectSide { kInside, kOutside };

// Paints one side of a rectangle, which may be without area. False, and paints nothing, unless it lies inside.
bool FillRect(cv::Mat& image, const cv::Rect& rect, RectSide side, const cv::Scalar& colour);

}  // namespace kcv
