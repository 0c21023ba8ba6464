// Repaints what lies off the page in one rectangular band of a colour picture's margin.
#pragma once

#include <algorithm>
#include <variant>

#include <opencv2/core.hpp>

namespace kcv {

// Whether a colour is that of a scanner's lid or a dark desk: very dark, or dark and nearly gray.
inline bool IsBackground(const cv::Vec3b& colour) {
  constexpr int kVeryDark = 54;
  constexpr int kDark = 108;
  constexpr int kNearlyGray = 30;
  if (colour[0] >= kDark || colour[1] >= kDark || colour[2] >= kDark) return false;
  const int brightest = std::max<int>({colour[0], colour[1], colour[2]});
  return brightest < kVeryDark || brightest - std::min<int>({colour[0], colour[1], colour[2]}) < kNearlyGray;
}

// Where in the picture's margin a band lies.
enum class BandKind { kTop, kBottom, kLeft, kRight, kTopLeft, kBottomLeft, kBottomRight, kTopRight };

struct SolidFill {
  cv::Scalar colour;
};

// The commonest colour of the page and of whatever else is light in the band.
struct PaperFill {};

struct MirrorFill {
  int depth = 0;  // How far into the page the reflection reaches before it turns back; no limit unless positive.
};

using BorderFill = std::variant<SolidFill, PaperFill, MirrorFill>;

// `band` and `page` are views of one area, of the picture and of a mask that is 255 on the page and 0 off it. A
// reflection leaves out the band's outermost line.
void FillBand(cv::Mat& band, const cv::Mat& page, BandKind kind, const BorderFill& fill);

}  // namespace kcv
