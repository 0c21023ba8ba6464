// Sheets of paper lying on a dark mat, with known corners, and a measure of how well a detector has found them.
#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>

#include <kcv/types.h>

#include "support/page.h"

namespace kcv::test {

// The corners of a convex quadrilateral, going round it.
using Outline = std::array<cv::Point2f, 4>;

struct Sheet {
  cv::Point2f centre;
  cv::Size size;
  double degrees = 0;  // Counter-clockwise.
  PageStyle style = {};
};

// Top-left, top-right, bottom-right and bottom-left of the sheet as it is read.
Outline OutlineOf(const Sheet& sheet);
Outline OutlineOf(const KRectR& rect);
Outline OutlineOf(const std::array<cv::Point, 4>& corners);

// Paints `picture` over the scene, in perspective if need be, with its top-left corner at the outline's first and the
// others following clockwise.
void LayPicture(cv::Mat& scene, const cv::Mat& picture, const Outline& outline);

// A clean colour scene of pages of text, later ones on top. Noisy and Shaded make a photograph of it.
cv::Mat DrawSheetsOnMat(cv::Size size, const std::vector<Sheet>& sheets, const cv::Scalar& mat = kMat);

// The area of the intersection over that of the union: 1 for the same place, 0 for none in common.
double Overlap(const Outline& a, const Outline& b);

// The largest Overlap of `truth` with any of the rectangles found; 0 when there are none.
double BestOverlap(const KRectRArray& found, const Outline& truth);

}  // namespace kcv::test
