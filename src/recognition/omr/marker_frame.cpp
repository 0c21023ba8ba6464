// Markers are told from print by their size, which is a set share of the area's width, and by being solid. The
// outermost one in each direction is the seed of a side, and those in line with a seed join it. What counts as in line
// is widened step by step until the sides pair up, which allows for a page that is still slightly skewed.
//
// The header makes the gap between the top row and the first side marker wider than the gap at the bottom, and that
// tells which way is up.
#include "recognition/omr/marker_frame.h"

#include <algorithm>
#include <cstdlib>

#include "core/numeric.h"
#include "core/scaled_image.h"
#include "document/blobs.h"
#include "ops/rotation.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

// At the working width a marker measures 12 x 8 pixels, give or take 40 %.
constexpr int kWorkingWidth = 640;
constexpr double kNarrowest = 7.2;
constexpr double kWidest = 16.8;
constexpr double kLowest = 4.8;
constexpr double kHighest = 11.2;
constexpr double kLeastSolidity = 0.7;
constexpr int kEdgeMargin = 5;

// In marker sizes.
constexpr float kLeastTolerance = 1;
constexpr float kToleranceStep = 0.2F;
constexpr int kToleranceTrials = 5;

bool IsMarker(const Blob& blob, cv::Size working) {
  const cv::Rect& box = blob.rect;
  const float solidity = static_cast<float>(blob.area) / box.area();
  const bool hasSize =
      box.width >= kNarrowest && box.width <= kWidest && box.height >= kLowest && box.height <= kHighest;
  const bool clearsEdges = box.x > kEdgeMargin && box.br().x < working.width - kEdgeMargin && box.y > kEdgeMargin &&
                           box.br().y < working.height - kEdgeMargin;
  return solidity > kLeastSolidity && hasSize && clearsEdges;
}

// The outermost marker of each side, the first of equals. One marker can seed several sides.
struct Seeds {
  explicit Seeds(const Markers& markers)
      : top(*std::ranges::min_element(markers, {}, &cv::Rect::y)),
        bottom(*std::ranges::max_element(markers, {}, [](const cv::Rect& marker) { return marker.br().y; })),
        left(*std::ranges::min_element(markers, {}, &cv::Rect::x)),
        right(*std::ranges::max_element(markers, {}, [](const cv::Rect& marker) { return marker.br().x; })) {}

  bool Contain(const cv::Rect& marker) const {
    return marker == top || marker == bottom || marker == left || marker == right;
  }

  cv::Size MeanSize() const { return (top.size() + bottom.size() + left.size() + right.size()) / 4; }

  cv::Rect top;
  cv::Rect bottom;
  cv::Rect left;
  cv::Rect right;
};

MarkerFrame GroupMarkersWithTolerance(const Markers& markers, double factor) {
  const Seeds seeds(markers);
  const cv::Size tolerance(TruncToInt(seeds.MeanSize().width * factor), TruncToInt(seeds.MeanSize().height * factor));
  MarkerFrame frame{{seeds.top}, {seeds.bottom}, {seeds.left}, {seeds.right}};
  for (const cv::Rect& marker : markers) {
    if (seeds.Contain(marker)) continue;
    const auto nearInX = [&](const cv::Rect& seed) { return std::abs(marker.x - seed.x) <= tolerance.width; };
    const auto nearInY = [&](const cv::Rect& seed) { return std::abs(marker.y - seed.y) <= tolerance.height; };
    if (nearInY(seeds.top) && !nearInX(seeds.top)) {
      frame.top.push_back(marker);
    } else if (nearInY(seeds.bottom) && !nearInX(seeds.bottom)) {
      frame.bottom.push_back(marker);
    } else if (nearInX(seeds.right) && !nearInY(seeds.right)) {
      frame.right.push_back(marker);
    } else if (nearInX(seeds.left) && !nearInY(seeds.left)) {
      frame.left.push_back(marker);
    }
  }
  return {SortRectsReadingOrder(frame.top, ReadingOrder::kByColumns),
          SortRectsReadingOrder(frame.bottom, ReadingOrder::kByColumns),
          SortRectsReadingOrder(frame.left, ReadingOrder::kByRows),
          SortRectsReadingOrder(frame.right, ReadingOrder::kByRows)};
}

bool IsCompleteMarkerFrame(const MarkerFrame& frame) {
  return frame.top.size() == frame.bottom.size() && frame.left.size() == frame.right.size() && frame.top.size() > 1 &&
         frame.left.size() > 1;
}

// What a side becomes when an area of this size is turned by 180 degrees.
Markers TurnedSide(const Markers& side, cv::Size area) {
  Markers turned(side.rbegin(), side.rend());
  for (cv::Rect& marker : turned) marker = {cv::Point(area) - marker.br(), marker.size()};
  return turned;
}

}  // namespace

Markers FindOmrMarkers(const cv::Mat& area) {
  const ScaledImage working = ScaleWidthTo(area, kWorkingWidth);
  Markers markers;
  for (const Blob& blob : FindBlackBlobs(BlockAdaptiveThresholdMat(working.image))) {
    if (IsMarker(blob, working.image.size())) markers.push_back(working.ToSource(blob.rect));
  }
  return markers;
}

std::optional<MarkerFrame> GroupOmrMarkers(const Markers& markers) {
  if (markers.empty()) return std::nullopt;
  float factor = kLeastTolerance;
  for (int trial = 0; trial < kToleranceTrials; ++trial, factor += kToleranceStep) {
    MarkerFrame frame = GroupMarkersWithTolerance(markers, factor);
    if (IsCompleteMarkerFrame(frame)) return frame;
  }
  return std::nullopt;
}

bool OrientOmrArea(cv::Mat& area, MarkerFrame& frame) {
  const int gapAbove = std::abs(frame.top.front().y - frame.left.front().y);
  const int gapBelow = std::abs(frame.left.back().y - frame.bottom.front().y);
  if (gapAbove >= gapBelow) return false;
  area = RotateKeepSize(area, 180);
  frame = {.top = TurnedSide(frame.bottom, area.size()),
           .bottom = TurnedSide(frame.top, area.size()),
           .left = TurnedSide(frame.right, area.size()),
           .right = TurnedSide(frame.left, area.size())};
  return true;
}

}  // namespace kcv
