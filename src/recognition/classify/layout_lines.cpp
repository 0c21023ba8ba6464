// The segment detector reports each side of a rule, broken wherever another rule or a letter touches it. Segments
// within 1.5 degrees of an axis are kept, gathered into narrow bands across that axis, and joined along each band.
#include "recognition/classify/layout_lines.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

constexpr double kSteepestSlope = 0.02618;
constexpr double kSideMarginShare = 0.02;  // Of the shorter side.
constexpr int kBandWidth = 15;

// The extent is tested first, so a segment of a single point never reaches the division. At an
// extent of 200, a deviation of 5 gives 0.025 and passes, while 6 gives 0.03 and fails.
bool RunsAlong(double extent, double deviation) { return extent > 1 && deviation / extent < kSteepestSlope; }

// Whole points are swapped, so each end keeps its own x and y. The length is the extent along the
// axis, not the slanted distance.
LayoutLine LineBetween(cv::Point2f start, cv::Point2f finish, float cv::Point2f::*axis) {
  if (finish.*axis < start.*axis) std::swap(start, finish);
  return {start.x, start.y, finish.x, finish.y, finish.*axis - start.*axis};
}

Ruling ExtractLayoutLines(const cv::Mat& image) {
  const int margin = TruncToInt(std::min(image.rows, image.cols) * kSideMarginShare);
  Ruling ruling;
  for (const cv::Vec4f& segment : DetectLineSegments(AsGray(image, GrayWeights::kSwapped))) {
    const cv::Point2f first(segment[0], segment[1]);
    const cv::Point2f second(segment[2], segment[3]);
    const float width = std::abs(first.x - second.x);
    const float height = std::abs(first.y - second.y);
    if (RunsAlong(width, height)) {
      ruling.horizontal.push_back(LineBetween(first, second, &cv::Point2f::x));
    } else if (RunsAlong(height, width)) {
      const LayoutLine line = LineBetween(first, second, &cv::Point2f::y);
      // In a picture 1000 wide and 640 high the margin is 12, so a vertical line must lie between
      // x = 12 and x = 988 to count as vertical.
      const bool clearOfSides = line.ltx >= margin && line.rlx <= image.cols - margin;
      (clearOfSides ? ruling.vertical : ruling.horizontal).push_back(line);
    }
  }
  return ruling;
}

// Joins vertical fragments that lie in one band. A short fragment bridges only a short gap.
LayoutLines JoinAlongBand(std::span<LayoutLine> band, int widestGap) {
  std::ranges::stable_sort(band, {}, [](const LayoutLine& line) { return std::pair(line.lty, line.ltx); });
  LayoutLines joined;
  for (auto next = band.begin(); next != band.end();) {
    LayoutLine line = *next++;
    // The first fragment alone sets the reach, though it is measured from the joined end, which
    // moves. With a widest gap of 20, a fragment from 100 to 130 reaches 15 further: one starting
    // at 140 joins it, one at 145 starts a new line.
    const double reach = std::min(widestGap, TruncToInt(line.len * 0.5));
    for (; next != band.end() && next->lty > line.lty && next->lty < line.rly + reach; ++next) {
      // A fragment that ends inside the line must not shorten it.
      line.rly = std::max(line.rly, next->rly);
      line.len = std::abs(line.rly - line.lty);
    }
    joined.push_back(line);
  }
  return joined;
}

// A band is measured from its leftmost fragment, not from neighbour to neighbour, which is why the
// sort must come first. With a width of 15 and a first x of 100, 114 still belongs and 115 opens
// the next band.
LayoutLines MergeVertical(LayoutLines fragments, int bandWidth, int widestGap) {
  std::ranges::stable_sort(fragments, {}, [](const LayoutLine& line) { return std::pair(line.ltx, line.lty); });
  LayoutLines merged;
  for (auto first = fragments.begin(); first != fragments.end();) {
    const auto isBeyondBand = [&](const LayoutLine& line) { return line.ltx - first->ltx >= bandWidth; };
    const auto last = std::find_if(first + 1, fragments.end(), isBeyondBand);
    // This reorders the band in place, so the band's end has to be found beforehand.
    const LayoutLines joined = JoinAlongBand({first, last}, widestGap);
    merged.insert(merged.end(), joined.begin(), joined.end());
    first = last;
  }
  return merged;
}

}  // namespace

LayoutLines Transposed(LayoutLines lines) {
  for (LayoutLine& line : lines) line = {line.lty, line.ltx, line.rly, line.rlx, line.len};
  return lines;
}

// A picture of 1000 x 640 gets bands of 15 and gaps up to 10; one of 120 x 80 gets 8 and 1.
Ruling MergeLayoutLines(const Ruling& fragments, cv::Size size) {
  const int bandWidth = std::min(kBandWidth, std::min(size.width, size.height) / 10);
  const int widestGap = std::max(std::max(size.width, size.height) / 100, 1);
  return {MergeVertical(fragments.vertical, bandWidth, widestGap),
          Transposed(MergeVertical(Transposed(fragments.horizontal), bandWidth, widestGap))};
}

Ruling FindRuling(const cv::Mat& image) { return MergeLayoutLines(ExtractLayoutLines(image), image.size()); }

}  // namespace kcv
