// Something coloured all along the margin, a hand or the book's cover, is cut off by stretching the rest of the page
// over it. A finger that remains is then faded into the colour of the paper around it, unless there is more colour
// beside it: then it is likely a part of a printed picture.
#include "book/fingers/finger_removal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "book/fingers/finger_masks.h"
#include "book/page_pixels.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/mask.h"

namespace kcv {
namespace {

// The inner end of the colour that hangs on the left border of a probe, its row counted from `nominalTop`. Nothing when
// that is too narrow to matter, or nearly as wide as the probe.
std::optional<cv::Point> ProbeMargin(const cv::Mat& page, int top, int nominalTop) {
  constexpr int kThickness = 3;
  constexpr int kWidestSliver = 20;
  constexpr int kLeastClearance = 50;
  cv::Mat coloured = SaturatedPixelMask(page(cv::Rect(0, top, page.cols / 7, page.rows / 10)));
  DrawLine(coloured, {0, 0}, {0, coloured.rows - 1}, 255, kThickness, cv::LINE_AA);
  const cv::Point end = RightmostPixel(GrowRegionFromSeed(coloured, {0, 0}));
  if (end.x <= kWidestSliver || end.x >= coloured.cols - kLeastClearance) return std::nullopt;
  return end + cv::Point(0, nominalTop);
}

// The page's corners, with its left side along the inner ends of the colour at a quarter and three quarters of the
// height.
std::optional<Quad2f> CornersWithoutColouredMargin(const cv::Mat& page) {
  constexpr int kMostLean = 30;
  const int rows = page.rows;
  const std::optional<cv::Point> upper = ProbeMargin(page, rows / 4 - rows / 10, rows / 10);
  const std::optional<cv::Point> lower = ProbeMargin(page, 3 * rows / 4, 8 * rows / 10);
  if (!upper || !lower) return std::nullopt;

  float top = std::max(upper->x, lower->x);
  float bottom = top;
  if (const cv::Point step = *lower - *upper; step.x != 0 && std::abs(step.x) <= kMostLean) {
    const int rowsPerColumn = step.y / step.x;
    if (rowsPerColumn == 0) return std::nullopt;
    top = upper->x - upper->y / static_cast<float>(rowsPerColumn);
    bottom = lower->x + (rows - lower->y) / static_cast<float>(rowsPerColumn);
  }
  const cv::Point2f last(page.cols - 1, rows - 1);
  return Quad2f{{{top, 0}, {last.x, 0}, last, {bottom, last.y}}};
}

cv::Mat WithoutColouredMargin(const cv::Mat& page) {
  const std::optional<Quad2f> corners = CornersWithoutColouredMargin(page);
  if (!corners) return page;
  cv::Mat stretched(page.size(), page.type());
  StretchQuadOver(page, *corners, stretched);
  return stretched;
}

// The weights have the page's size. The width stays in working pixels.
std::optional<FingerStrip> FindFinger(const cv::Mat& page) {
  const std::optional<ScaledImage> small = WorkingCopyOfHeight(page, kFingerWorkingRows);
  if (!small || small->image.cols < kNarrowestFingerPage) return std::nullopt;
  const FingerStrip finger = BuildFingerStripMask(small->image, BuildSkinEdgeMask(small->image));
  return FingerStrip{Resize(finger.weights, page.size()), finger.width};
}

bool ShouldSkipFingerBlend(const cv::Mat& page, const FingerStrip& finger) {
  constexpr double kLeastArea = 20;
  constexpr double kLeastMeanWeight = 0.01;
  constexpr int kShadowLevel = 70;
  constexpr double kMostColourBeside = 0.05;
  const double weight = cv::sum(finger.weights)[0];
  if (weight / 255 < kLeastArea || weight / page.total() <= kLeastMeanWeight) return true;
  const cv::Rect strip = ClipRect({0, page.rows / 4, finger.width, page.rows / 2}, page.size());
  const cv::Mat colour = LargestBlobMask(SaturatedPixelMask(page(strip), kShadowLevel));
  return MaskCoverage(colour & ~finger.weights(strip)) > kMostColourBeside;
}

// The paper's colour is that of the fringe, where the weights are below a half. Without one the page is returned
// itself.
cv::Mat BlendFingerArea(const cv::Mat& page, const cv::Mat& weights) {
  const cv::Rect band = LeftMarginBand(page.size());
  cv::Mat fringe;
  cv::inRange(weights(band), 1, 127, fringe);
  if (cv::countNonZero(fringe) == 0) return page;
  const cv::Scalar paper = cv::mean(page(band), fringe);

  cv::Mat blended = page.clone();
  for (int y = band.y; y < band.br().y; ++y) {
    for (int x = band.x; x < band.br().x; ++x) {
      const int weight = weights.at<std::uint8_t>(y, x);
      if (weight == 0) continue;
      auto& pixel = blended.at<cv::Vec3b>(y, x);
      for (int c = 0; c < 3; ++c) pixel[c] = SaturateToByte((pixel[c] * (255 - weight) + paper[c] * weight) / 255);
    }
  }
  return blended;
}

cv::Mat RemoveFingersOnTheLeft(const cv::Mat& held) {
  const cv::Mat page = WithoutColouredMargin(held);
  const std::optional<FingerStrip> finger = FindFinger(page);
  return !finger || ShouldSkipFingerBlend(page, *finger) ? page : BlendFingerArea(page, finger->weights);
}

}  // namespace

cv::Mat RemoveFingers(const cv::Mat& page, PageSide side) {
  constexpr int kSmallestSide = 20;
  if (page.channels() != 3 || std::min(page.cols, page.rows) < kSmallestSide) return page;
  return MirroredIfRight(RemoveFingersOnTheLeft(MirroredIfRight(page, side)), side);
}

}  // namespace kcv
