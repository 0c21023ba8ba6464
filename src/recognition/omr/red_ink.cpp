// Red ink is light in the red plane and dark in the other two, whereas print and pencil are dark in all three, so
// binarising each plane by itself tells them apart.
//
// The cells of a count bar are not in the template. They are the stretches between the bar's printed dividers, which
// show as columns that are dark for nearly the whole height of the strip.
#include "recognition/omr/red_ink.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/numeric.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

constexpr double kBoxBorder = 0.25;  // Of a box's size: left out on every side.

// The share of a box or cell that ink must cover. A few pixels along the edges of black print always pass for red.
constexpr float kLeastFill = 0.01F;

constexpr int kHighestCount = 26;
constexpr std::size_t kCountCells = kHighestCount + 1;
constexpr double kDividerHeight = 0.8;  // Of the strip's height.
constexpr int kCellInset = 2;
constexpr double kRivalShare = 0.95;  // A second cell with more than this share of the first's ink is a rival.

// 0 for red ink, 128 where only one of blue and green is dark beside a light red, and 255 elsewhere.
cv::Mat BinarizeOmrImage(const cv::Mat& image) {
  if (image.empty()) return {};
  std::array<cv::Mat, 3> planes;
  cv::split(image, planes.data());
  for (cv::Mat& plane : planes) plane = BlockAdaptiveThresholdMat(plane);
  auto& [blue, green, red] = planes;
  cv::Mat ink;
  cv::addWeighted(blue, 0.5, green, 0.5, 0, ink);
  cv::bitwise_or(ink, ~red, ink);
  return ink;
}

// The pixels at or below `level` in the rectangle and along its right and bottom edges.
int CountInk(const cv::Mat& ink, const cv::Rect& rect, int level) {
  const cv::Mat part = PartOf(ink, rect + cv::Size(1, 1));
  return part.empty() ? 0 : cv::countNonZero(part <= level);
}

bool IsMark(int amount, const cv::Rect& rect) {
  return !rect.empty() && static_cast<float>(amount / cv::Size2d(rect.size()).area()) >= kLeastFill;
}

bool IsBoxFilled(const cv::Mat& ink, const cv::Rect& box) {
  const cv::Point border(TruncToInt(box.width * kBoxBorder), TruncToInt(box.height * kBoxBorder));
  const cv::Rect inner(box.tl() + border, box.size() - cv::Size(border) * 2);
  return IsMark(CountInk(ink, inner, 0), inner);
}

// The number of set pixels in each column.
std::vector<int> ComputeProjectionProfile(const cv::Mat& mask) {
  std::vector<int> profile;
  cv::reduce(mask & 1, profile, 0, cv::REDUCE_SUM, CV_32S);
  return profile;
}

// The runs of columns whose values are at or below the threshold.
std::vector<cv::Range> SplitProjectionRuns(const std::vector<int>& profile, int threshold) {
  const auto isHigh = [&](int value) { return value > threshold; };
  std::vector<cv::Range> runs;
  for (auto start = std::ranges::find_if_not(profile, isHigh); start != profile.end();) {
    const auto end = std::find_if(start, profile.end(), isHigh);
    runs.emplace_back(start - profile.begin(), end - profile.begin());
    start = std::find_if_not(end, profile.end(), isHigh);
  }
  return runs;
}

std::vector<cv::Rect> CellsBetweenDividers(const cv::Mat& image, const cv::Mat& ink) {
  if (image.empty()) return {};
  const cv::Mat print = ~BlockAdaptiveThresholdMat(image) & (ink != 0);
  const int dividerHeight = TruncToInt(image.rows * kDividerHeight);
  std::vector<cv::Rect> cells;
  for (const cv::Range& run : SplitProjectionRuns(ComputeProjectionProfile(print), dividerHeight)) {
    const cv::Rect cell(run.start + kCellInset, kCellInset, run.size() - 2 * kCellInset, image.rows - 2 * kCellInset);
    if (!cell.empty()) cells.push_back(cell);
  }
  return cells;
}

// Drops the margins at the ends of the bar, which are narrower than its cells.
std::vector<cv::Rect> WidestCells(std::vector<cv::Rect> cells) {
  if (cells.size() <= kCountCells) return cells;
  std::vector<cv::Rect> byWidth = cells;
  std::ranges::sort(byWidth, std::greater(), &cv::Rect::width);
  std::erase_if(cells, [&](const cv::Rect& cell) { return cell.width < byWidth[kCountCells - 1].width; });
  return cells;
}

// The index of the cell with clearly the most ink; without one, that of the cell which stands for 0.
std::size_t ChosenCell(const cv::Mat& ink, const std::vector<cv::Rect>& cells) {
  if (cells.size() < 2) return kHighestCount;
  const int level = SelectHistogramThresholdMat(ink);
  std::vector<int> amounts(cells.size());
  std::ranges::transform(cells, amounts.begin(), [&](const cv::Rect& cell) { return CountInk(ink, cell, level); });
  const std::size_t best = std::ranges::max_element(amounts) - amounts.begin();

  std::ranges::sort(amounts, std::greater());
  const bool hasRival = amounts[1] > kRivalShare * amounts[0];
  return IsMark(amounts[0], cells[best]) && !hasRival ? best : kHighestCount;
}

}  // namespace

std::string ReadOmrType2Field(OmrRegion& strip, const std::vector<StripFraction>& boxes) {
  const cv::Mat ink = BinarizeOmrImage(strip.image);
  std::string text = "Type2:";
  for (const StripFraction& fraction : boxes) {
    const cv::Rect box = ToPixels(fraction, strip.image.size());
    const bool filled = IsBoxFilled(ink, box);
    Outline(strip, box, filled ? kMarkedColour : kExaminedColour);
    text += filled ? "1," : "0,";
  }
  if (!boxes.empty()) text.back() = ';';
  return text;
}

std::string ReadOmrType3Field(OmrRegion& strip) {
  const cv::Mat ink = BinarizeOmrImage(strip.image);
  const std::vector<cv::Rect> found = CellsBetweenDividers(strip.image, ink);
  for (const cv::Rect& cell : found) Outline(strip, cell, kExaminedColour);

  const std::vector<cv::Rect> cells = WidestCells(found);
  const std::size_t chosen = ChosenCell(ink, cells);
  if (chosen < cells.size()) Outline(strip, cells[chosen], kMarkedColour);
  // Cells of equal width can leave more than there are counts.
  const int count = std::max(kHighestCount - static_cast<int>(chosen), 0);
  return "Type3:" + std::to_string(count) + ';';
}

}  // namespace kcv
