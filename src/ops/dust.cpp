// Dust is what remains of the edge mask once the outlines of letters and of large shapes are wiped from it, and is
// small. A square around each piece is inpainted on the working copy, and only those squares go back into the image.
#include "ops/dust.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "core/contours.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "ops/gradient.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

constexpr double kLargestDustArea = 1500;

ScaledImage Reduce(const cv::Mat& image) {
  constexpr int kShorterSide = 1600;
  const int shorter = std::min(image.cols, image.rows);
  if (shorter <= kShorterSide) return {image};
  const float scale = static_cast<float>(kShorterSide) / shorter;
  const int longer = TruncToInt(std::max(image.cols, image.rows) * static_cast<double>(scale));
  const cv::Size size = image.rows <= image.cols ? cv::Size(longer, kShorterSide) : cv::Size(kShorterSide, longer);
  return {Resize(image, size, cv::INTER_CUBIC), scale};
}

cv::Mat EdgeMask(const cv::Mat& image) {
  constexpr int kOffset = 1;
  cv::Mat edges = BlockAdaptiveThresholdMat(SobelMagnitudePerChannel(image, kOffset));
  cv::dilate(edges, edges, cv::Mat());
  return edges;
}

// A negative limit counts as no limit.
std::uint64_t Unsigned(std::int64_t limit) { return static_cast<std::uint64_t>(limit); }

void WipeContent(cv::Mat& edges, int pointLimit) {
  constexpr std::size_t kLetterPoints = 250;
  constexpr std::size_t kShapePoints = 1000;
  constexpr int kShapeOutlineWidth = 3;
  std::vector<Contour> shapes;
  for (Contour& contour : FindContours(edges, cv::RETR_CCOMP)) {
    if (contour.size() < kLetterPoints && contour.size() > Unsigned(pointLimit)) {
      FillContour(edges, contour, 0);
    } else if (contour.size() > kShapePoints && cv::contourArea(contour) > kLargestDustArea) {
      cv::polylines(edges, contour, true, 0, kShapeOutlineWidth);
      shapes.push_back(std::move(contour));
    }
  }
  // Filled together, outlines within one another cancel out. So the two sides of a frame wipe only the frame, and not
  // the dust within it. Letters must not take part: those in a table's cells would be left over as dust.
  cv::drawContours(edges, shapes, -1, 0, cv::FILLED);
}

std::vector<Contour> FindDust(const cv::Mat& image, int pointLimit) {
  constexpr std::int64_t kExtraPoints = 200;
  cv::Mat edges = EdgeMask(image);
  WipeContent(edges, pointLimit);
  std::vector<Contour> dust = FindContours(edges);
  std::erase_if(dust, [&](const Contour& contour) {
    return contour.size() >= Unsigned(pointLimit + kExtraPoints) || cv::contourArea(contour) >= kLargestDustArea;
  });
  return dust;
}

// A square that would pass the right or the bottom edge ends one pixel before it.
cv::Rect SquareInside(cv::Point corner, int side, cv::Size bounds) {
  const int x = std::clamp(corner.x, 0, bounds.width - 1);
  const int y = std::clamp(corner.y, 0, bounds.height - 1);
  if (x + side > bounds.width) side = bounds.width - 1 - x;
  if (y + side > bounds.height) side = bounds.height - 1 - y;
  return {x, y, side, side};
}

cv::Rect SquareAround(const Contour& dust, cv::Size bounds) {
  const cv::RotatedRect rect = MinAreaRect(dust);
  const int side = TruncToInt(rect.size.width + rect.size.height);
  const cv::Point2f half = cv::Point(side / 2, side / 2);
  return SquareInside(TruncToPoint(rect.center - half), side, bounds);
}

bool ClearOfMargin(cv::Point corner, cv::Size bounds) {
  constexpr int kMargin = 20;
  return std::min({corner.x, corner.y, bounds.width - corner.x, bounds.height - corner.y}) >= kMargin;
}

struct Repair {
  cv::Rect square;  // In the working image.
  cv::Mat patch;
};

std::vector<Repair> InpaintDust(const cv::Mat& image, const std::vector<Contour>& dust) {
  constexpr double kRadius = 3;
  cv::Mat mask = cv::Mat::zeros(image.size(), CV_8UC1);
  for (const Contour& contour : dust) FillContour(mask, contour, 255);

  std::vector<Repair> repairs;
  for (const Contour& contour : dust) {
    const cv::Rect square = SquareAround(contour, image.size());
    if (square.empty() || !ClearOfMargin(square.tl(), image.size())) continue;
    cv::Mat patch;
    cv::inpaint(image(square), mask(square), patch, kRadius, cv::INPAINT_NS);
    repairs.push_back({square, patch});
  }
  return repairs;
}

}  // namespace

void RemoveDust(cv::Mat& image, int pointLimit) {
  const ScaledImage working = Reduce(image);
  // In single precision, 100 / 0.8 is 125; in double precision it falls just short.
  const auto scale = static_cast<float>(working.scale);
  const auto enlarge = [&](int length) { return TruncToInt(static_cast<float>(length) / scale); };
  for (const auto& [square, patch] : InpaintDust(working.image, FindDust(working.image, pointLimit))) {
    const cv::Rect place = SquareInside({enlarge(square.x), enlarge(square.y)}, enlarge(square.width), image.size());
    Resize(patch, place.size()).copyTo(image(place));
  }
}

}  // namespace kcv
