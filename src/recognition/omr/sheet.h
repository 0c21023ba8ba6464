// An answer sheet once it is laid out: its framed areas, each cut into horizontal strips. docs/answer-sheets.md shows
// what one looks like on paper.
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "recognition/omr/marker_frame.h"

namespace kcv {

// Pixels being read, and a copy of them to draw on. They are kept apart so that no drawing is ever taken for ink.
struct OmrRegion {
  explicit OmrRegion(const cv::Mat& pixels) : image(pixels), mark(pixels.clone()) {}

  cv::Mat image;
  cv::Mat mark;
};

// One strip. One that could not be cut out has no pixels, and only keeps the place of those below it.
using OmrItem = cv::Mat;

// A page, or one panel of a page, turned upright.
struct OmrArea {
  cv::Mat image;
  MarkerFrame frame;
  std::vector<OmrItem> items;  // From top to bottom.
  cv::Size cell;               // The largest width and height of its markers, which bubbles are expected to share.
};

struct OmrSheet {
  std::string code;
  std::vector<OmrArea> areas;  // In reading order. Only the first has its header strip.
};

using OmrSheetList = std::vector<OmrSheet>;

// A rectangle in fractions of a strip's width and height.
using StripFraction = cv::Rect2f;

// The rectangle in pixels. It may reach beyond the strip, but never so far that its edges overflow.
cv::Rect ToPixels(const StripFraction& fraction, cv::Size strip);

// A view of the part of `rect` that lies in the image; empty when there is none.
cv::Mat PartOf(const cv::Mat& image, const cv::Rect& rect);

// What the readers draw: where they searched, each cell that they examined, and each that they found marked.
inline const cv::Scalar kRegionColour(255, 0, 0);
inline const cv::Scalar kExaminedColour(0, 255, 0);
inline const cv::Scalar kMarkedColour(0, 0, 255);

void Outline(OmrRegion& region, const cv::Rect& rect, const cv::Scalar& colour);

}  // namespace kcv
