#include "book/stretch/host_landmarks.h"

#include <algorithm>
#include <cstdlib>

#include <opencv2/imgproc.hpp>

#include "book/fingers/finger_removal.h"
#include "book/landmarks/landmarks.h"
#include "book/landmarks/record.h"
#include "book/stretch/cleaning.h"
#include "book/stretch/page_grid.h"
#include "book/stretch/pipelines.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

const EdgeCurves& CurvesToUse(const HostPage& page) { return page.edited.upper.empty() ? page.delivered : page.edited; }

// An edge that zigzags would be densified into millions of points.
bool IsAbsurd(const EdgeCurves& curves, cv::Size photo) {
  constexpr double kMostCrossings = 8;
  return !LiesNearPicture(curves, photo) || std::ranges::any_of(kBothEdges, [&](PageEdge edge) {
    return cv::arcLength(curves[edge], false) > kMostCrossings * std::max(photo.width, photo.height);
  });
}

// Cleaning moves every landmark a little, so those that are already clean are spared it.
bool NeedsCleaning(const HostPage& page, const Landmarks& landmarks) {
  const std::size_t count = landmarks.lower.size();
  if (page.edited.upper.empty()) return count != 2 && !SpansGrid(landmarks);
  const bool hasCleanShape = landmarks.upper.size() == count && (count == 2 || count == kLandmarkIntervals + 1);
  return page.edited != page.delivered || !hasCleanShape;
}

std::optional<Landmarks> PrepareLandmarks(const HostPage& page) {
  if (IsAbsurd(CurvesToUse(page), page.photo.size())) return std::nullopt;
  const auto stored = ConvertPoints<Landmarks>(CurvesToUse(page), [](cv::Point point) { return cv::Point2f(point); });
  if (!NeedsCleaning(page, stored)) return stored;
  const Landmarks dense = DensifyLandmarkCurves(stored);
  if (!HasBothEnds(dense)) return std::nullopt;
  return CleanLandmarkCurves(dense);
}

void DrawDot(cv::Mat& image, cv::Point centre, const cv::Scalar& colour, int diameter) {
  cv::circle(image, centre, 0, colour, diameter);
}

void DrawSegment(cv::Mat& image, cv::Point from, cv::Point to) {
  constexpr int kThickness = 10;
  DrawLine(image, from, to, CV_RGB(0, 255, 0), kThickness, cv::LINE_AA);
}

}  // namespace

std::optional<cv::Mat> StretchHostPage(const HostPage& page, bool removeFingers) {
  if (!HasBothEnds(page.delivered) || !HasBothEnds(CurvesToUse(page))) return std::nullopt;
  if (page.photo.empty()) return cv::Mat();
  const std::optional<Landmarks> landmarks = PrepareLandmarks(page);
  if (!landmarks) return std::nullopt;
  const cv::Mat flat = StretchPage(page.photo, *landmarks, page.side);
  return removeFingers ? RemoveFingers(flat, page.side) : flat;
}

void DrawLandmarks(cv::Mat& image, const EdgeCurves& curves, int shift) {
  constexpr int kDotDiameter = 25;
  constexpr int kEndDiameter = 30;
  const auto shifted = ConvertPoints<EdgeCurves>(curves, [&](cv::Point point) { return point + cv::Point(shift, 0); });
  for (const PageEdge edge : kBothEdges) {
    for (std::size_t i = 1; i < shifted[edge].size(); ++i) {
      DrawDot(image, shifted[edge][i], CV_RGB(255, 255, 0), kDotDiameter);
      DrawSegment(image, shifted[edge][i - 1], shifted[edge][i]);
    }
  }
  for (const PageEdge edge : kBothEdges) {
    if (shifted[edge].empty()) continue;
    DrawDot(image, shifted[edge].front(), CV_RGB(255, 0, 0), kEndDiameter);
    DrawDot(image, shifted[edge].back(), CV_RGB(255, 0, 0), kEndDiameter);
  }
}

void DrawSpreadLandmarks(cv::Mat& spread, const FacingPages<EdgeCurves>& curves) {
  const int rightPageStart = spread.cols > spread.rows ? PageColumns(spread.cols, PageSide::kRight).start : 0;
  if (!curves.left.upper.empty()) DrawLandmarks(spread, curves.left);
  if (!curves.right.upper.empty()) DrawLandmarks(spread, curves.right, rightPageStart);
}

}  // namespace kcv
