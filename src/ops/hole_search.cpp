// A hole shows the scanner's lid, so it is dark in every channel, and it fills its enclosing circle or rectangle well.
// A torn hole fills it less well; it is accepted only in the company of clean ones.
#include "ops/hole_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "ops/histogram_threshold.h"

namespace kcv {
namespace {

constexpr std::size_t kShortestOutline = 10;
constexpr double kSmallestArea = 10;

// The area of the enclosing shape, as a multiple of the blob's.
constexpr double kCleanFit = 1.3;
constexpr double kTornFit = 2;

// Holes of one punch differ in size by no more than this factor.
constexpr double kSizeSpread = 2;

struct Measured {
  HoleCandidate hole;
  double fit;
};

Measured Measure(const Contour& contour, double area, HoleShape shape) {
  if (shape == HoleShape::kRound) {
    constexpr double kPi = 3.14;
    const auto [centre, radius] = MinEnclosingCircle(contour);
    return {{contour.size(), centre, radius, radius, static_cast<float>(area)}, radius * kPi * radius / area};
  }
  const cv::RotatedRect box = MinAreaRect(contour);
  return {{contour.size(), box.center, box.size.width, box.size.height, box.size.area()}, box.size.area() / area};
}

bool InOuterSeventh(cv::Point point, cv::Size page) {
  return point.x < page.width / 7 || point.x > 6 * page.width / 7 || point.y < page.height / 7 ||
         point.y > 6 * page.height / 7;
}

void SortLargestFirst(Holes& holes) { std::ranges::stable_sort(holes, std::greater(), &HoleCandidate::area); }

// `holes` is sorted largest first.
void DropOddSizes(Holes& holes) {
  if (holes.front().outlineLength <= kSizeSpread * holes.back().outlineLength) return;
  const double median = std::trunc(holes[holes.size() / 2].area);
  while (holes.size() >= 2 && holes.front().area / median > kSizeSpread) holes.erase(holes.begin());
  while (holes.size() >= 3 && median / holes.back().area > kSizeSpread) holes.pop_back();
}

// Those of `others` that are as large as the `clean` holes, and level with the outermost of them on some side.
Holes Companions(const Holes& clean, const Holes& others) {
  Contour centres;
  for (const HoleCandidate& hole : clean) centres.push_back(TruncToPoint(hole.centre));
  const cv::Rect extent = cv::boundingRect(centres);
  const cv::Point2f least = extent.tl();
  const cv::Point2f most = extent.br() - cv::Point(1, 1);

  Holes companions;
  std::ranges::copy_if(others, std::back_inserter(companions), [&](const HoleCandidate& hole) {
    const auto [x, y] = hole.centre;
    const float offLine =
        std::min({std::abs(x - least.x), std::abs(x - most.x), std::abs(y - least.y), std::abs(y - most.y)});
    return hole.area > clean.back().area / kSizeSpread && hole.area < clean.front().area * kSizeSpread &&
           offLine < clean.front().sizeX;
  });
  SortLargestFirst(companions);
  return companions;
}

}  // namespace

std::vector<Contour> FindHoleContours(const cv::Mat& page) {
  constexpr int kLightestHole = 100;
  const cv::Size openingSize(7, 7);
  const cv::Point openingAnchor(5, 5);

  const cv::Mat brightness = MaxChannelGray(page);
  const int threshold = SelectHistogramThresholdMat(brightness, ThresholdMethod::kLeastVariance);
  cv::Mat dark;
  cv::threshold(brightness, dark, std::min(threshold, kLightestHole), 255, cv::THRESH_BINARY_INV);
  cv::morphologyEx(dark, dark, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, openingSize), openingAnchor,
                   1, cv::BORDER_REPLICATE);
  return FindContours(dark);
}

Holes FilterHoleCandidates(const std::vector<Contour>& contours, HoleShape shape, cv::Size page) {
  Holes clean;
  Holes others;
  for (const Contour& contour : contours) {
    const double area = cv::contourArea(contour);
    if (contour.size() < kShortestOutline || area < kSmallestArea) continue;
    const auto [hole, fit] = Measure(contour, area, shape);
    if (fit < 1 || fit >= kTornFit) continue;
    (fit <= kCleanFit && InOuterSeventh(contour.front(), page) ? clean : others).push_back(hole);
  }
  if (clean.empty()) return {};

  SortLargestFirst(clean);
  DropOddSizes(clean);
  std::ranges::copy(Companions(clean, others), std::back_inserter(clean));
  return clean;
}

}  // namespace kcv
