// The slip is shrunk until its characters blur into blocks, and cut into bands. The grid is the largest band within
// the middle half, and the code line the largest that crosses the quarter or the three-quarter line. The grid's rows
// and columns are separated in the middle of the gaps that its ink leaves. All constants are in working pixels.
#include "recognition/lottery/slip_regions.h"

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/histogram_threshold.h"
#include "recognition/lottery/bands.h"

namespace kcv {
namespace {

constexpr int kWorkingWidth = 144;
constexpr int kWorkingHeight = 192;
constexpr int kQuarterLine = kWorkingHeight / 4;
constexpr int kThreeQuarterLine = 3 * kQuarterLine;

// Ink is 0. The margins count as paper, since they show the slip's edges and what lies behind it.
cv::Mat WorkingInk(const cv::Mat& slip) {
  const cv::Rect printed(5, 7, 135, 179);
  const cv::Mat gray = Resize(AsGray(slip), {kWorkingWidth, kWorkingHeight});
  cv::Mat binary(gray.size(), CV_8UC1, 255);
  binary(printed).setTo(0, gray(printed) < SelectHistogramThresholdMat(gray));
  return binary;
}

cv::Mat Spread(const cv::Mat& ink, cv::Size over) {
  cv::Mat spread;
  cv::erode(ink, spread, cv::getStructuringElement(cv::MORPH_RECT, over));
  return spread;
}

int CountInk(const cv::Mat& ink) { return static_cast<int>(ink.total()) - cv::countNonZero(ink); }

bool MayBeGrid(const SlipBand& band) { return band.top > kQuarterLine && band.bottom < kThreeQuarterLine; }

bool MayBeCodeLine(const SlipBand& band) {
  const auto crosses = [&](int line) { return band.top < line && band.bottom > line; };
  return crosses(kQuarterLine) || crosses(kThreeQuarterLine);
}

std::optional<SlipBand> LargestBand(const std::vector<SlipBand>& bands, bool (*qualifies)(const SlipBand&)) {
  std::optional<SlipBand> largest;
  for (const SlipBand& band : bands) {
    if (qualifies(band) && band.Area() > (largest ? largest->Area() : 0)) largest = band;
  }
  return largest;
}

// The grid's first and last rows count as blank.
std::vector<int> BlankRows(const cv::Mat& wideInk, const SlipBand& grid) {
  constexpr int kLeastInkOfText = 10;
  std::vector<int> rows;
  for (int y = grid.top; y <= grid.bottom; ++y) {
    if (y == grid.top || y == grid.bottom || CountInk(wideInk.row(y)) < kLeastInkOfText) rows.push_back(y);
  }
  return rows;
}

// The mean of each run of blank rows that ends at a line of text, then the last blank row.
std::vector<float> RowSeparators(const std::vector<int>& blankRows) {
  constexpr int kWidestStepInRun = 3;
  std::vector<float> separators;
  float runSum = 0;
  int runLength = 0;
  for (std::size_t i = 0; i + 1 < blankRows.size(); ++i) {
    runSum += blankRows[i];
    ++runLength;
    if (blankRows[i + 1] - blankRows[i] > kWidestStepInRun) {
      separators.push_back(runSum / runLength);
      runSum = 0;
      runLength = 0;
    }
  }
  if (!separators.empty()) separators.push_back(blankRows.back());
  return separators;
}

// Where the ink of a column passes `level`, upward or downward.
std::vector<int> ColumnBoundaries(const cv::Mat& gridInk, int level) {
  std::vector<int> boundaries;
  for (int x = 1; x < gridInk.cols; ++x) {
    const int before = CountInk(gridInk.col(x - 1));
    const int here = CountInk(gridInk.col(x));
    if ((before < level && here > level) || (before > level && here < level)) boundaries.push_back(x);
  }
  return boundaries;
}

// The outer boundaries, and between them the middle of each gap, in whole working pixels.
std::vector<float> ColumnSeparators(const std::vector<int>& boundaries) {
  if (boundaries.empty()) return {};
  std::vector<float> separators{static_cast<float>(boundaries.front())};
  for (std::size_t i = 1; i + 1 < boundaries.size(); i += 2) {
    const int middle = (boundaries[i] + boundaries[i + 1]) / 2;  // Truncated toward zero.
    separators.push_back(static_cast<float>(middle));
  }
  separators.push_back(boundaries.back());
  return separators;
}

cv::Range TruncatedSpan(double start, double length) {
  return {TruncToInt(start), TruncToInt(start) + TruncToInt(length)};
}

// The spans between neighbouring separators, half a working pixel wider at each end.
std::vector<cv::Range> SpansOnSlip(const std::vector<float>& separators, float scale) {
  std::vector<cv::Range> spans;
  for (std::size_t i = 1; i < separators.size(); ++i) {
    const double start = (separators[i - 1] - 0.5) * scale;
    spans.push_back(TruncatedSpan(start, (separators[i] + 0.5) * scale - start));
  }
  return spans;
}

}  // namespace

std::optional<SlipRegions> LocateLotterySlipRegions(const cv::Mat& slip) {
  const cv::Mat ink = WorkingInk(slip);
  const cv::Mat tallInk = Spread(ink, {1, 3});
  const std::vector<SlipBand> bands = FindSlipBands(tallInk);
  const std::optional<SlipBand> grid = LargestBand(bands, MayBeGrid);
  if (!grid) return std::nullopt;

  const std::vector<float> rows = RowSeparators(BlankRows(Spread(ink, {3, 1}), *grid));
  const cv::Mat gridInk = tallInk.rowRange(grid->top, grid->bottom + 1);
  const std::vector<float> columns = ColumnSeparators(ColumnBoundaries(gridInk, static_cast<int>(rows.size())));
  if (rows.empty() || columns.empty()) return std::nullopt;

  const float scaleX = static_cast<float>(slip.cols) / kWorkingWidth;
  const float scaleY = static_cast<float>(slip.rows) / kWorkingHeight;
  SlipRegions regions{SpansOnSlip(rows, scaleY), SpansOnSlip(columns, scaleX), std::nullopt};
  if (const std::optional<SlipBand> code = LargestBand(bands, MayBeCodeLine)) {
    regions.codeLineRows = TruncatedSpan((code->top - 1.0) * scaleY, (code->bottom - code->top + 2.0) * scaleY);
  }
  return regions;
}

}  // namespace kcv
