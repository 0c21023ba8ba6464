// A band goes on for as long as the left or the right edge of the print holds steady from row to row. Where only one
// edge holds and the other jumps in two rows running, two bands touch, and they are cut apart afterwards.
#include "recognition/lottery/bands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace kcv {
namespace {

constexpr int kSteadyShift = 2;
constexpr int kJumpBeyond = 10;

struct InkSpan {
  int first = 0;
  int last = 0;
};

// An end that the row does not have lies at the picture's edge.
InkSpan SpanOfInk(const cv::Mat& binary, int y) {
  const std::uint8_t* row = binary.ptr(y);
  InkSpan span{0, binary.cols - 1};
  bool started = false;
  for (int x = 0; x < binary.cols; ++x) {
    if (row[x] != 0) continue;
    (started ? span.last : span.first) = x;
    started = true;
  }
  return span;
}

struct RowScan {
  std::vector<SlipBand> bands;
  std::vector<int> jumpRows;
};

RowScan ScanRows(const cv::Mat& binary) {
  RowScan scan;
  std::optional<SlipBand> open;
  InkSpan previous;
  for (int y = 0; y < binary.rows; ++y) {
    const InkSpan span = SpanOfInk(binary, y);
    const auto [smallerShift, largerShift] =
        std::minmax({std::abs(span.first - previous.first), std::abs(span.last - previous.last)});
    previous = span;
    if (!open) {
      open = {span.first, y, span.last, y};
    } else if (smallerShift <= kSteadyShift) {
      open = {std::min(open->left, span.first), open->top, std::max(open->right, span.last), y};
      if (largerShift > kJumpBeyond) scan.jumpRows.push_back(y);
    } else {
      scan.bands.push_back(*open);  // This row belongs to no band.
      open.reset();
    }
  }
  return scan;
}

std::vector<int> SplitRows(const std::vector<int>& jumpRows) {
  std::vector<int> splits;
  for (std::size_t i = 1; i < jumpRows.size(); ++i) {
    if (jumpRows[i] == jumpRows[i - 1] + 1) splits.push_back(jumpRows[i]);
  }
  return splits;
}

// Each split through the band gives a pair of its own; without one, the band stays whole.
std::vector<SlipBand> Pieces(const SlipBand& band, const std::vector<int>& splits) {
  std::vector<SlipBand> pieces;
  for (const int split : splits) {
    if (split <= band.top || split >= band.bottom) continue;
    pieces.push_back({band.left, band.top, band.right, split});
    pieces.push_back({band.left, split, band.right, band.bottom});
  }
  if (pieces.empty()) pieces.push_back(band);
  return pieces;
}

}  // namespace

std::vector<SlipBand> FindSlipBands(const cv::Mat& binary) {
  const RowScan scan = ScanRows(binary);
  const std::vector<int> splits = SplitRows(scan.jumpRows);
  std::vector<SlipBand> bands;
  for (const SlipBand& band : scan.bands) std::ranges::copy(Pieces(band, splits), std::back_inserter(bands));
  return bands;
}

}  // namespace kcv
