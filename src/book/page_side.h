// Left and right pages. Each method is written for one of the two, and is shown the other in a mirror.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// A left page has the gutter on its right.
enum class PageSide { kLeft, kRight };

template <class T>
struct FacingPages {
  T left{};
  T right{};
};

// Left and right swapped, in pixels of its own.
inline cv::Mat Mirrored(const cv::Mat& image) {
  cv::Mat mirrored;
  cv::flip(image, mirrored, 1);
  return mirrored;
}

// Turns a right page into a left one, and back again. A left page is returned itself.
inline cv::Mat MirroredIfRight(const cv::Mat& image, PageSide side) {
  return side == PageSide::kLeft ? image : Mirrored(image);
}

// The three fifths of a spread in which a page is sought. The middle fifth belongs to both pages.
inline cv::Range PageColumns(int spreadWidth, PageSide side) {
  const auto fifths = [&](std::int64_t count) { return static_cast<int>(count * spreadWidth / 5); };
  const int first = side == PageSide::kLeft ? 0 : fifths(2);
  return {first, first + fifths(3)};
}

}  // namespace kcv
