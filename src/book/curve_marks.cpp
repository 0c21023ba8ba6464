/*
 * Draws into the picture it is given, so the marks replace its pixels. The drawing of one page's
 * edges, dense or sparse, finishes with the red discs, which therefore lie on top of the green. A
 * spread is drawn as two such pages, the left one first.
 */
#include "book/curve_marks.h"

#include <cstddef>

#include <opencv2/imgproc.hpp>

#include "book/landmarks/landmarks.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

// The circle has radius 0, so the thickness of its outline alone makes the disc.
void DrawDot(cv::Mat& image, cv::Point centre, const cv::Scalar& colour, int diameter) {
  cv::circle(image, centre, 0, colour, diameter);
}

void DrawSegment(cv::Mat& image, cv::Point from, cv::Point to) {
  constexpr int kThickness = 10;
  DrawLine(image, from, to, CV_RGB(0, 255, 0), kThickness, cv::LINE_AA);
}

void DrawEnds(cv::Mat& image, const EdgeCurves& curves) {
  constexpr int kDiameter = 30;
  for (const PageEdge edge : kBothEdges) {
    // An empty curve has no front or back to read.
    if (curves[edge].empty()) continue;
    DrawDot(image, curves[edge].front(), CV_RGB(255, 0, 0), kDiameter);
    DrawDot(image, curves[edge].back(), CV_RGB(255, 0, 0), kDiameter);
  }
}

}  // namespace

void MarkCurves(cv::Mat& image, const EdgeCurves& curves) {
  constexpr int kDotDiameter = 2;
  for (const PageEdge edge : kBothEdges) {
    for (const cv::Point point : curves[edge]) DrawDot(image, point, CV_RGB(0, 255, 0), kDotDiameter);
  }
  DrawEnds(image, curves);
}

void DrawLandmarks(cv::Mat& image, const EdgeCurves& curves, int shift) {
  constexpr int kDotDiameter = 25;
  const auto shifted = ConvertPoints<EdgeCurves>(curves, [&](cv::Point point) { return point + cv::Point(shift, 0); });
  for (const PageEdge edge : kBothEdges) {
    // Starts at 1 because each segment needs the point before it; the first point gets only its
    // red disc.
    for (std::size_t i = 1; i < shifted[edge].size(); ++i) {
      DrawDot(image, shifted[edge][i], CV_RGB(255, 255, 0), kDotDiameter);
      DrawSegment(image, shifted[edge][i - 1], shifted[edge][i]);
    }
  }
  DrawEnds(image, shifted);
}

void DrawSpreadLandmarks(cv::Mat& spread, const FacingPages<EdgeCurves>& curves) {
  // Unless the picture is wider than it is high, the right page's curves are drawn unshifted.
  const int rightPageStart = spread.cols > spread.rows ? PageColumns(spread.cols, PageSide::kRight).start : 0;
  if (!curves.left.upper.empty()) DrawLandmarks(spread, curves.left);
  if (!curves.right.upper.empty()) DrawLandmarks(spread, curves.right, rightPageStart);
}

}  // namespace kcv
