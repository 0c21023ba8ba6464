// The images are halved, evened out in tone and blurred, which hides noise and a change of exposure; then the pixels
// that still differ are counted. A slight shift makes pixels differ along edges only, so the count is held against the
// picture's half perimeter rather than its area. Where the count alone does not decide, the main object must have kept
// its place, and the edges within it decide.
#include "ops/compare.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "ops/canvas.h"
#include "ops/gradient.h"
#include "ops/levels.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

// Differing pixels per pixel of the half perimeter.
constexpr double kRegionDiffers = 0.05;
constexpr double kSlightChange = 2;
constexpr double kLargeChange = 14.5;
constexpr double kOtherPicture = 80;

double HalfPerimeter(cv::Size size) { return static_cast<double>(size.width) + size.height; }

cv::Mat DifferingPixels(const cv::Mat& a, const cv::Mat& b, int threshold) {
  cv::Mat difference;
  cv::absdiff(a, b, difference);
  return GlobalThreshold(difference, threshold);
}

cv::Mat Equalised(const cv::Mat& image) {
  cv::Mat gray;
  cv::GaussianBlur(AsGray(image), gray, {5, 5}, 0);
  cv::equalizeHist(gray, gray);
  return gray;
}

bool SameInRegions(const cv::Mat& a, const cv::Mat& b, int threshold, const std::vector<cv::Rect>& regions) {
  const cv::Mat differing = DifferingPixels(Equalised(a), Equalised(b), threshold);
  return std::ranges::all_of(regions, [&](const cv::Rect& region) {
    if (!LiesWithin(region, differing.size())) return false;
    const int count = region.empty() ? 0 : cv::countNonZero(differing(region));
    return count < kRegionDiffers * HalfPerimeter(region.size());
  });
}

// Paper becomes white and ink black.
void StretchLevelsToThreshold(cv::Mat& gray) {
  constexpr int kBlackPoint = 50;
  ApplyLevelsToBuffer(gray, kBlackPoint, SelectHistogramThresholdMat(gray));
}

cv::Mat Stretched(const cv::Mat& image) {
  cv::Mat gray = ToGrayMatrix(image);
  StretchLevelsToThreshold(gray);
  cv::GaussianBlur(gray, gray, {3, 3}, 0);
  return gray;
}

// Around the light region with the longest outline, one pixel right of and below its true place.
cv::RotatedRect MainBlobRect(const cv::Mat& image) {
  constexpr int kDilations = 2;
  cv::Mat withoutText;
  cv::dilate(image, withoutText, cv::Mat(), {-1, -1}, kDilations);
  const cv::Mat framed = MakeBorder(AsGray(withoutText, GrayWeights::kSwapped), {1, 1, 1, 1}, cv::BORDER_CONSTANT);
  const std::vector<Contour> outlines = FindContours(OptimalThreshold(framed));
  return outlines.empty() ? cv::RotatedRect() : MinAreaRect(*std::ranges::max_element(outlines, {}, &Contour::size));
}

// The size may differ by twice as much as the centre.
bool SamePlace(const cv::RotatedRect& a, const cv::RotatedRect& b, float tolerance) {
  const cv::Point2f shift = a.center - b.center;
  const cv::Size2f growth = a.size - b.size;
  return std::max(std::abs(shift.x), std::abs(shift.y)) < tolerance &&
         std::max(std::abs(growth.width), std::abs(growth.height)) < 2 * tolerance;
}

// The rectangle's content, with its longer side upright.
cv::Mat CropRotatedRect(cv::RotatedRect rect, const cv::Mat& image) {
  const bool upright = rect.size.height > rect.size.width;
  if (upright && rect.angle > -90 && rect.angle < -45) rect.angle += 90;
  const auto [width, height] = std::minmax({std::trunc(rect.size.width), std::trunc(rect.size.height)});
  Quad2f targets{{{0, height}, {0, 0}, {width, 0}, {width, height}}};
  if (!upright) std::rotate(targets.begin(), targets.end() - 1, targets.end());

  const cv::Point size = TruncToPoint({width, height});
  cv::Mat crop = CreateImageMatrix(size.x, size.y, image.channels());
  const cv::Mat transform = cv::getPerspectiveTransform(Corners(rect).data(), targets.data());
  if (rect.angle == 0) {
    // Its corners are whole pixels, so there is nothing to interpolate.
    cv::warpAffine(image, crop, transform.rowRange(0, 2), crop.size(), cv::INTER_NEAREST);
  } else {
    cv::warpPerspective(image, crop, transform, crop.size());
  }
  return crop;
}

bool SameObject(const cv::Mat& a, const cv::Mat& b, bool largeChange) {
  constexpr float kNarrowTolerance = 10;
  constexpr float kWideTolerance = 20;
  constexpr int kEdgeCountLimit = 900;
  const cv::RotatedRect object = MainBlobRect(a);
  if (!SamePlace(object, MainBlobRect(b), largeChange ? kWideTolerance : kNarrowTolerance)) return false;

  const cv::Mat edges = PrintOutlines(CropRotatedRect(object, a));
  const cv::Mat otherEdges = PrintOutlines(CropRotatedRect(object, b));
  const auto isSlight = [&](int excess) {
    return largeChange ? excess <= HalfPerimeter(edges.size()) : excess < kEdgeCountLimit;
  };
  // After a slight shift about as many edge pixels differ as there are. So they do against a blank page, which is told
  // apart by having lost most of them.
  const int count = cv::countNonZero(edges);
  return isSlight(std::abs(cv::countNonZero(edges ^ otherEdges) - count)) &&
         isSlight(count - 2 * cv::countNonZero(otherEdges));
}

bool SameAsWhole(const cv::Mat& a, const cv::Mat& b, int threshold) {
  const int count = cv::countNonZero(DifferingPixels(Stretched(a), Stretched(b), threshold));
  const double unit = HalfPerimeter(a.size());
  if (count < kSlightChange * unit) return true;
  return count < kOtherPicture * unit && SameObject(a, b, count >= kLargeChange * unit);
}

}  // namespace

bool CompareImages(const cv::Mat& first, const cv::Mat& second, int threshold, const std::vector<cv::Rect>& regions) {
  if (first.empty() || first.size() != second.size() || first.type() != second.type()) return false;
  const cv::Mat a = ResizeByFactor(first, 0.5);
  const cv::Mat b = ResizeByFactor(second, 0.5);
  return regions.empty() ? SameAsWhole(a, b, threshold) : SameInRegions(a, b, threshold, regions);
}

}  // namespace kcv
