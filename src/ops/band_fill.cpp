// For a reflection the band is read in such a direction that the page lies to its right, and for a corner also below.
// Then one routine serves all eight kinds: each row is mirrored about its first page pixel, and the rows above a corner
// about its first page row.
#include "ops/band_fill.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "core/histogram.h"
#include "core/matrix.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

// The first level of the fullest bin, when the levels are counted ten to a bin.
int CommonestLevel(const Histogram& histogram) {
  constexpr int kStep = 10;
  std::array<int, 255 / kStep + 1> bins{};
  for (int level = 0; level < kLevels; ++level) bins[level / kStep] += histogram[level];
  return kStep * static_cast<int>(std::ranges::max_element(bins) - bins.begin());
}

// Hue, saturation and value are each the commonest on their own.
cv::Vec3b CommonestColour(const cv::Mat& band, const cv::Mat& page) {
  constexpr int kRowsAtOnce = 64;
  cv::Mat paper = BlockAdaptiveThresholdMat(band);
  paper |= page;
  std::array<Histogram, 3> counts{};
  cv::Mat hsv;
  for (const cv::Range rows : RowBands(band, kRowsAtOnce)) {
    cv::cvtColor(band.rowRange(rows), hsv, cv::COLOR_BGR2HSV);
    const std::uint8_t* counted = paper.ptr(rows.start);
    for (const cv::Vec3b& pixel : std::span(hsv.ptr<cv::Vec3b>(), hsv.total())) {
      if (*counted++ == 0) continue;
      for (int channel = 0; channel < 3; ++channel) ++counts[channel][pixel[channel]];
    }
  }

  cv::Mat_<cv::Vec3b> colour(1, 1);
  std::ranges::transform(counts, colour(0).val, CommonestLevel);
  cv::cvtColor(colour, colour, cv::COLOR_HSV2BGR);
  return colour(0);
}

// A band at a corner can all but miss the page. It then looks around itself, rather than take the background for paper.
cv::Vec3b PaperColour(cv::Mat band, cv::Mat page) {
  const cv::Vec3b colour = CommonestColour(band, page);
  if (!IsBackground(colour)) return colour;
  const int around = std::min(band.cols, band.rows);
  return CommonestColour(band.adjustROI(around, around, around, around),
                         page.adjustROI(around, around, around, around));
}

// The pixels of a band, addressed as if it had been turned.
template <class Pixel>
class TurnedBand {
 public:
  TurnedBand(const cv::Mat& band, BandKind kind)
      : origin_(band.data),
        columns_{band.cols, sizeof(Pixel)},
        rows_{band.rows, static_cast<std::ptrdiff_t>(band.step[0])} {
    using enum BandKind;
    if (kind == kRight || kind == kTopRight || kind == kBottomRight) Reverse(columns_);
    if (kind == kBottom || kind == kBottomLeft || kind == kBottomRight) Reverse(rows_);
    if (kind == kTop || kind == kBottom) std::swap(columns_, rows_);
  }

  int width() const { return columns_.count; }
  int height() const { return rows_.count; }
  Pixel& operator()(int x, int y) const {
    return *reinterpret_cast<Pixel*>(origin_ + x * columns_.step + y * rows_.step);
  }

 private:
  struct Lines {
    int count;
    std::ptrdiff_t step;
  };

  void Reverse(Lines& lines) {
    origin_ += (lines.count - 1) * lines.step;
    lines.step = -lines.step;
  }

  std::uint8_t* origin_;
  Lines columns_;
  Lines rows_;
};

using TurnedPixels = TurnedBand<cv::Vec3b>;
using TurnedMask = TurnedBand<const std::uint8_t>;

bool IsCorner(BandKind kind) { return kind >= BandKind::kTopLeft; }

int Reach(int available, int depth) { return depth > 0 ? std::min(depth, available) : available; }

// Rises from 0 to `reach`, falls back to 0, and so on.
int TriangleWave(int distance, int reach) {
  if (reach == 0) return 0;
  const int phase = distance % (2 * reach);
  return std::min(phase, 2 * reach - phase);
}

// The first page column of a row; 0 when it has no page, since there is nothing to mirror either way.
int PageStart(const TurnedMask& page, int y) {
  for (int x = 0; x < page.width(); ++x) {
    if (page(x, y) != 0) return x;
  }
  return 0;
}

void MirrorLeftward(const TurnedPixels& band, const TurnedMask& page, int depth) {
  for (int y = 0; y < band.height(); ++y) {
    const int start = PageStart(page, y);
    const int reach = Reach(band.width() - 1 - start, depth);
    if (reach == 0) continue;
    for (int x = 1; x < start; ++x) band(x, y) = band(start + TriangleWave(start - x, reach), y);
  }
}

void MirrorUpward(const TurnedPixels& band, const TurnedMask& page, int depth) {
  int start = 0;
  while (start < band.height() && PageStart(page, start) == 0) ++start;
  if (start == band.height()) return;
  const int reach = Reach(band.height() - 1 - start, depth);
  for (int y = 0; y < start; ++y) {
    const int source = start + TriangleWave(start - 1 - y, reach);
    for (int x = 0; x < band.width(); ++x) band(x, y) = band(x, source);
  }
}

}  // namespace

void FillBand(cv::Mat& band, const cv::Mat& page, BandKind kind, const BorderFill& fill) {
  if (const auto* mirror = std::get_if<MirrorFill>(&fill)) {
    MirrorLeftward({band, kind}, {page, kind}, mirror->depth);
    if (IsCorner(kind)) MirrorUpward({band, kind}, {page, kind}, mirror->depth);
  } else {
    const auto* solid = std::get_if<SolidFill>(&fill);
    band.setTo(solid != nullptr ? solid->colour : cv::Scalar(PaperColour(band, page)), ~page);
  }
}

}  // namespace kcv
