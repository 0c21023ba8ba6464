// The block threshold chooses a level for each block from the block's own histogram. A block of bare paper would be
// split down the middle of its noise, so each level is averaged with the whole page's; the grid of levels is then
// enlarged smoothly, so that no block edges show.
//
// Bernsen's threshold needs the extremes and the mean of a window around each pixel. Morphology and a box filter give
// them at a cost that does not grow with the window's area.
//
// A dark background is a peak in the lower half of the histogram, and ends at the valley just above that peak.
#include "ops/threshold.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

constexpr int kSmallestBlockSize = 8;

// One threshold for each block; those in the last row and column may be smaller than the others.
cv::Mat BlockThresholdGrid(const cv::Mat& gray, ThresholdMethod method, int blockSize) {
  cv::Mat_<std::uint8_t> grid((gray.rows - 1) / blockSize + 1, (gray.cols - 1) / blockSize + 1);
  Histogram page{};
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.cols; ++column) {
      const cv::Rect area = ClipRect({column * blockSize, row * blockSize, blockSize, blockSize}, gray.size());
      const Histogram block = CountLevels(gray(area));
      grid(row, column) = SelectHistogramThreshold(block, method);
      std::ranges::transform(page, block, page.begin(), std::plus());
    }
  }
  const int pageThreshold = SelectHistogramThreshold(page, method);
  for (std::uint8_t& threshold : grid) threshold = (threshold + pageThreshold) / 2;
  return grid;
}

// Light where `gray` is above its own pixel of `map`, whose memory the result takes over.
cv::Mat BinarizeByThresholdMap(const cv::Mat& gray, cv::Mat map) {
  cv::compare(gray, map, map, cv::CMP_GT);
  return map;
}

// For each pixel in some rows of an image, statistics of those within `reach` rows and columns of it.
class Neighbourhoods {
 public:
  Neighbourhoods(const cv::Mat& gray, cv::Range rows, int reach) : size_(gray.size()), top_(rows.start), reach_(reach) {
    const cv::Mat band = gray.rowRange(rows);  // The filters see the rows around it.
    const cv::Size window(2 * reach + 1, 2 * reach + 1);
    cv::morphologyEx(band, contrast_, cv::MORPH_GRADIENT, cv::getStructuringElement(cv::MORPH_RECT, window));
    cv::boxFilter(band, sum_, CV_32S, window, {-1, -1}, false, cv::BORDER_CONSTANT);
  }

  // The lightest level less the darkest.
  int Contrast(int x, int y) const { return contrast_(y - top_, x); }

  int Mean(int x, int y) const { return sum_(y - top_, x) / (Extent(x, size_.width) * Extent(y, size_.height)); }

 private:
  int Extent(int centre, int size) const {
    return std::min(centre + reach_, size - 1) - std::max(centre - reach_, 0) + 1;
  }

  cv::Size size_;
  int top_;
  int reach_;
  cv::Mat_<std::uint8_t> contrast_;
  cv::Mat_<int> sum_;
};

// What follows from the page's global threshold.
struct BernsenRule {
  int global;
  double tolerance;
  int surelyLight = TruncToInt((1 + tolerance) * global);
  int surelyDark = TruncToInt((1 - tolerance) * global);
  int flatContrast = TruncToInt(tolerance * global);

  bool IsLight(int level, const Neighbourhoods& around, int x, int y) const {
    if (level > surelyLight) return true;
    if (level < surelyDark) return false;
    const int mean = around.Mean(x, y);
    return level >= (around.Contrast(x, y) > flatContrast ? mean : (global + mean) / 2);
  }
};

// Levels 0 and 1 share the first bin.
using SmoothHistogram = std::array<float, kLevels - 1>;

SmoothHistogram Smooth(const Histogram& histogram) {
  constexpr int kPasses = 5;
  constexpr std::size_t kUnsmoothedEnd = 3;
  SmoothHistogram bins{};
  for (int level = 0; level < kLevels; ++level) {
    bins[level * bins.size() / kLevels] += static_cast<float>(histogram[level]);
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t bin = kUnsmoothedEnd; bin < bins.size() - kUnsmoothedEnd; ++bin) {
      bins[bin] = (bins[bin - 2] + 2 * bins[bin - 1] + 3 * bins[bin] + 2 * bins[bin + 1] + bins[bin + 2]) / 9;
    }
  }
  return bins;
}

int ValleyAboveDarkPeak(const SmoothHistogram& bins) {
  constexpr int kDarkBins = 120;
  constexpr int kValleyReach = 20;
  const auto peak = static_cast<int>(std::max_element(bins.begin(), bins.begin() + kDarkBins) - bins.begin());
  int valley = peak;
  for (int bin = peak; bin < peak + kValleyReach; ++bin) {
    if (bins[bin] < std::trunc(bins[valley])) valley = bin;
  }
  return valley;
}

}  // namespace

cv::Mat GlobalThreshold(const cv::Mat& image, double threshold) {
  cv::Mat binary;
  cv::threshold(AsGray(image), binary, std::clamp(threshold, -1.0, 255.0), 255, cv::THRESH_BINARY);
  return binary;
}

cv::Mat OptimalThreshold(const cv::Mat& image, ThresholdMethod method) {
  const cv::Mat gray = AsGray(image);
  return GlobalThreshold(gray, SelectHistogramThresholdMat(gray, method));
}

cv::Mat BlockAdaptiveThresholdMat(const cv::Mat& image, ThresholdMethod method, int blockSize) {
  if (image.empty()) return {};
  const cv::Mat gray = AsGray(image);
  const cv::Mat grid = BlockThresholdGrid(gray, method, std::max(blockSize, kSmallestBlockSize));
  return BinarizeByThresholdMap(gray, Resize(grid, gray.size(), cv::INTER_CUBIC));
}

cv::Mat BernsenThreshold(const cv::Mat& image, int radius, float tolerance) {
  constexpr int kBandRows = 128;
  const cv::Mat gray = ToGrayMatrix(image);
  const BernsenRule rule{SelectHistogramThresholdMat(gray), tolerance};
  cv::Mat binary(gray.size(), CV_8UC1);
  for (const cv::Range rows : RowBands(gray, kBandRows)) {
    const Neighbourhoods around(gray, rows, 2 * radius);
    for (int y = rows.start; y < rows.end; ++y) {
      const std::uint8_t* levels = gray.ptr(y);
      std::uint8_t* result = binary.ptr(y);
      for (int x = 0; x < gray.cols; ++x) result[x] = rule.IsLight(levels[x], around, x, y) ? 255 : 0;
    }
  }
  return binary;
}

cv::Mat HistogramThreshold(const cv::Mat& image) {
  constexpr int kLowestThreshold = 50;
  constexpr int kHighestThreshold = 70;
  const cv::Mat brightness = MaxChannelGray(image);
  const int valley = ValleyAboveDarkPeak(Smooth(CountLevels(brightness)));
  return GlobalThreshold(brightness, std::clamp(valley, kLowestThreshold, kHighestThreshold));
}

}  // namespace kcv
