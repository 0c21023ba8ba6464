// A region that fills its minimum-area rectangle is that rectangle. Otherwise a hand or a shadow may hang on to it, or
// a corner be missing: the rectangle's corners are then snapped to the contour, and those that find it say where the
// sheet is. The shape tests decide whether the guess is believed.
#include "document/video/quad_from_contour.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

bool IsBetween(double value, double low, double high) { return value > low && value < high; }

double WholeContourArea(const Contour& contour) { return TruncToInt(cv::contourArea(contour)); }

// In whole degrees, from 0 to 179.
int EdgeAngle(cv::Point2f from, cv::Point2f to) {
  constexpr float kPlumbSlope = 10;
  constexpr double kCoarsePi = 3.1415;  // Decides to which side an exact diagonal is truncated.
  const cv::Point2f edge = from - to;
  if (edge.x == 0) return 90;
  const float slope = edge.y / edge.x;
  if (std::abs(slope) > kPlumbSlope) return 90;
  const auto degrees = static_cast<float>(std::atan(double{slope}) * 180 / kCoarsePi);
  return TruncToInt(degrees < 0 ? degrees + 360.0 : degrees) % 180;
}

bool HasSheetProportions(const std::array<double, 4>& sides) {
  constexpr double kLongestAspect = 2;
  return IsBetween((sides[0] + sides[2]) / (sides[1] + sides[3]), 1 / kLongestAspect, kLongestAspect);
}

bool IsSheetShaped(const Quad2f& quad, int maskWidth) {
  constexpr double kShortestSide = 0.1;  // Of the mask's width.
  constexpr double kUnlikeSides = 1.25;
  const auto alike = [](double side, double opposite) {
    return IsBetween(side / opposite, 1 / kUnlikeSides, kUnlikeSides);
  };
  const std::array<double, 4> sides = SideLengths(quad);
  return std::min(sides[0], sides[1]) > kShortestSide * maskWidth && HasSheetProportions(sides) &&
         alike(sides[0], sides[2]) && alike(sides[1], sides[3]) && IsRightAngledQuad(quad);
}

// Takes two points for the ends of a diagonal, and the point of the contour farthest from both for a third corner.
Quad2f ParallelogramOnDiagonal(const Contour& contour, cv::Point2f first, cv::Point2f second) {
  const cv::Point2f third =
      std::ranges::max(contour, {}, [&](cv::Point point) { return Distance(point, first) + Distance(point, second); });
  return {first, first + second - third, second, third};
}

// Nothing when fewer than two corners of the box lie within `reach` of the contour.
std::optional<Quad2f> SnapToContour(Quad2f box, const Contour& contour, int reach) {
  std::vector<cv::Point2f> snapped;
  for (cv::Point2f& corner : box) {
    const cv::Point nearest = std::ranges::min(contour, {}, [&](cv::Point point) { return Distance(point, corner); });
    if (Distance(nearest, corner) >= reach) continue;
    corner = nearest;
    snapped.push_back(corner);
  }
  if (snapped.size() < 2) return std::nullopt;
  return snapped.size() == 2 ? ParallelogramOnDiagonal(contour, snapped[0], snapped[1]) : box;
}

std::optional<FoundQuad> GuessQuad(const Contour& contour, int boxArea, int snapReach) {
  constexpr double kFull = 0.9;
  constexpr double kNearlyFull = 0.85;
  const Quad2f box = Corners(MinAreaRect(contour));
  const double fill = WholeContourArea(contour) / boxArea;
  if (fill > kFull) return FoundQuad{box, true};
  if (const std::optional<Quad2f> snapped = SnapToContour(box, contour, snapReach)) return FoundQuad{*snapped, false};
  if (fill > kNearlyFull) return FoundQuad{box, false};
  return std::nullopt;
}

}  // namespace

std::vector<FoundQuad> QuadFromContour(const cv::Mat& mask) {
  constexpr int kSmallArea = 1600;
  constexpr double kLargeShare = 0.4;
  constexpr int kNarrowMask = 700;
  constexpr int kReachInNarrowMask = 8;
  constexpr int kReachInWideMask = 13;
  constexpr int kReachAfterLargeRegion = 20;

  const bool wide = mask.cols > kNarrowMask;
  int snapReach = wide ? kReachInWideMask : kReachInNarrowMask;
  std::vector<FoundQuad> found;
  for (const Contour& contour : FindContours(mask)) {
    const int boxArea = MinRectArea(contour);
    if (boxArea <= kSmallArea) continue;
    if (wide && boxArea > kLargeShare * mask.cols * mask.rows) snapReach = kReachAfterLargeRegion;
    const std::optional<FoundQuad> guess = GuessQuad(contour, boxArea, snapReach);
    if (guess && IsSheetShaped(guess->corners, mask.cols)) found.push_back(*guess);
  }
  return found;
}

QuadList CornersOf(const std::vector<FoundQuad>& found) {
  QuadList quads(found.size());
  std::ranges::transform(found, quads.begin(), &FoundQuad::corners);
  return quads;
}

bool IsRightAngledQuad(const Quad2f& quad) {
  constexpr int kTolerance = 3;
  for (int corner = 0; corner < 4; ++corner) {
    const cv::Point2f next = quad[(corner + 1) % 4];
    const int turn = std::abs(EdgeAngle(quad[corner], next) - EdgeAngle(next, quad[(corner + 2) % 4]));
    if (std::abs(turn - 90) > kTolerance) return false;
  }
  return true;
}

std::optional<Quad2f> LargestRegionQuad(const cv::Mat& mask) {
  constexpr double kMostlyFull = 0.8;
  constexpr double kShortestSide = 0.3;  // Of the mask's shorter side.
  const std::optional<Contour> region = LargestOuterContour(mask);
  if (!region) return std::nullopt;

  const Quad2f box = Corners(MinAreaRect(*region));
  const std::array<double, 4> sides = SideLengths(box);
  const bool plausible = std::min(sides[0], sides[1]) > kShortestSide * std::min(mask.cols, mask.rows) &&
                         HasSheetProportions(sides) && WholeContourArea(*region) / (sides[0] * sides[1]) > kMostlyFull;
  return plausible ? std::optional(box) : std::nullopt;
}

}  // namespace kcv
