// A page is one area, or a wide sheet with two panels side by side. Turned to portrait, the panels lie one above the
// other, and their printed borders are the two tallest blobs of the page: alike in size, and wider than half of it.
#include "recognition/omr/areas.h"

#include <algorithm>
#include <array>
#include <optional>

#include <opencv2/imgproc.hpp>

#include "core/scaled_image.h"
#include "document/blobs.h"
#include "document/segment_skew.h"
#include "ops/rotation.h"
#include "ops/threshold.h"
#include "recognition/omr/marker_frame.h"
#include "recognition/omr/strips.h"
#include "tone/log_brightness.h"

namespace kcv {
namespace {

// A smaller skew is left to the straightening of the strips.
constexpr float kLeastSkew = 1;

constexpr float kBlockScale = 0.5F;
constexpr double kLeastPanelRatio = 0.8;
constexpr double kMostPanelRatio = 1.2;

// Red, blue, green and pink.
const std::array<cv::Scalar, 4> kPalette{{{0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {126, 126, 255}}};
constexpr int kLineEndRadius = 5;

// The boxes of all that is printed in one piece.
std::vector<cv::Rect> FindBlocks(const cv::Mat& page) {
  const ScaledImage working = ScaleBy(page, kBlockScale);
  std::vector<cv::Rect> blocks = FindBlackBlobRects(BlockAdaptiveThresholdMat(LogBrightnessMat(working.image)));
  for (cv::Rect& block : blocks) block = working.ToSource(block);
  return blocks;
}

// The narrower of the first two blocks from the left that between them have both heights.
int LesserWidthAtHeights(const std::vector<cv::Rect>& blocks, int height, int otherHeight) {
  int width = 0;
  int otherWidth = 0;
  for (const cv::Rect& block : blocks) {
    if (block.height == height) width = block.width;
    if (block.height == otherHeight) otherWidth = block.width;
    if (width != 0 && otherWidth != 0) break;
  }
  return std::min(width, otherWidth);
}

bool HasTwoPanels(const cv::Mat& page) {
  const std::vector<cv::Rect> blocks = FindBlocks(page);
  if (blocks.size() < 2) return false;
  std::vector<cv::Rect> byHeight = blocks;
  std::ranges::stable_sort(byHeight, {}, &cv::Rect::height);
  const cv::Rect& tallest = byHeight.back();
  const cv::Rect& second = byHeight[byHeight.size() - 2];

  const float heightRatio = static_cast<float>(second.height) / tallest.height;
  const float widthRatio = static_cast<float>(tallest.width) / second.width;
  return heightRatio >= kLeastPanelRatio && widthRatio > kLeastPanelRatio && widthRatio < kMostPanelRatio &&
         LesserWidthAtHeights(blocks, tallest.height, second.height) >= page.cols / 2;
}

std::vector<cv::Mat> SplitIntoPanels(const cv::Mat& page) {
  if (!HasTwoPanels(page)) return {page};
  const cv::Mat wide = RotateEnlarge(page, 90);
  const int half = wide.cols / 2;
  return {wide.colRange(0, half), wide.colRange(half, 2 * half)};
}

std::array<const Markers*, 4> Sides(const MarkerFrame& frame) {
  return {&frame.top, &frame.bottom, &frame.left, &frame.right};
}

cv::Size LargestMarkerSize(const MarkerFrame& frame) {
  cv::Size largest;
  for (const Markers* side : Sides(frame)) {
    for (const cv::Rect& marker : *side) {
      largest = {std::max(largest.width, marker.width), std::max(largest.height, marker.height)};
    }
  }
  return largest;
}

}  // namespace

cv::Mat PrepareOmrPage(const cv::Mat& page, SegmentDetector& detector) {
  const cv::Mat portrait = page.cols > page.rows ? RotateEnlarge(page, -90) : page;
  // Lines are measured at half size, so these span half the page.
  const SegmentSkewOptions options{.minLength = portrait.cols / 4, .minAngle = kLeastSkew};
  const float skew = EstimateSkewAngleBySegments(portrait, options, detector);
  return skew == 0 ? portrait : RotateKeepSize(portrait, skew);
}

std::vector<OmrArea> DetectOmrAreas(const cv::Mat& page) {
  if (page.empty()) return {};
  std::vector<OmrArea> areas;
  for (cv::Mat& panel : SplitIntoPanels(page)) {
    std::optional<MarkerFrame> frame = GroupOmrMarkers(FindOmrMarkers(panel));
    if (!frame) continue;
    const bool turned = OrientOmrArea(panel, *frame);
    const OmrArea area{panel, *frame, RectifyOmrStrips(ComputeOmrRowLines(*frame), panel), LargestMarkerSize(*frame)};
    // On a page that lies upside down, the first panel is the one at the right.
    areas.insert(turned ? areas.begin() : areas.end(), area);
  }
  return areas;
}

cv::Mat AnnotatedArea(const OmrArea& area) {
  OmrRegion picture(area.image);
  for (std::size_t side = 0; side < kPalette.size(); ++side) {
    for (const cv::Rect& marker : *Sides(area.frame)[side]) Outline(picture, marker, kPalette[side]);
  }
  for (const RowLine& line : ComputeOmrRowLines(area.frame)) {
    cv::circle(picture.mark, line.left, kLineEndRadius, kPalette[0]);
    cv::circle(picture.mark, line.right, kLineEndRadius, kPalette[1]);
  }
  return picture.mark;
}

}  // namespace kcv
