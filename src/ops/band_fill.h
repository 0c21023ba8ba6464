// Repaints what lies off the page in one rectangular band of a colour picture's margin.
#pragma once

#include <variant>

#include <opencv2/core.hpp>

namespace kcv {

// Where in the picture's margin a band lies.
enum class BandKind { kTop, kBottom, kLeft, kRight, kTopLeft, kBottomLeft, kBottomRight, kTopRight };

constexpr bool IsCorner(BandKind kind) { return kind >= BandKind::kTopLeft; }

struct SolidFill {
  cv::Scalar colour;
};

// The commonest colour of the page and of whatever else is light in the band.
struct PaperFill {};

struct MirrorFill {
  int depth = 0;  // How far into the page the reflection reaches before it turns back; no limit unless positive.
};

using BorderFill = std::variant<SolidFill, PaperFill, MirrorFill>;

// `page` has the band's size, and is 255 on the page and 0 off it. A reflection leaves out the band's outermost line.
void FillBand(cv::Mat& band, const cv::Mat& page, BandKind kind, const BorderFill& fill);

}  // namespace kcv
