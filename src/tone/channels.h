// Level tables for each channel of an image, and ways through its pixels, without splitting it into planes.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include <opencv2/core.hpp>

#include "core/histogram.h"
#include "core/matrix.h"

namespace kcv {

// Where each colour lies within a pixel.
inline constexpr int kBlue = 0;
inline constexpr int kGreen = 1;
inline constexpr int kRed = 2;

inline constexpr LevelTable kIdentityTable = MakeLevelTable([](int level) { return level; });

// One for each channel of an image, in stored order.
using ChannelTables = std::vector<LevelTable>;

// The table that does what `first` and then `second` do.
LevelTable Compose(const LevelTable& first, const LevelTable& second);

// Multiplies by `gain` in double precision, rounded and limited to 0..255. A gain held as a float keeps its own value:
// only the product is not rounded to single precision, which would move some levels that lie near a half.
LevelTable GainTable(double gain);

// A straight line from 0 at `black` to 255 at `white`, truncated; `black` must be the lower.
LevelTable RampTable(int black, int white);

// Maps each channel through its own table, in place.
void ApplyChannelTables(cv::Mat& image, const ChannelTables& tables);

// The same into a new image.
cv::Mat MapChannels(const cv::Mat& image, const ChannelTables& tables);

// Overwrites every channel of `image` with `gray`, which has its size.
void StoreGray(cv::Mat& image, const cv::Mat& gray);

// Calls `visit` with each cv::Vec3b of a colour image, in reading order.
template <class Image, class Visit>
void ForEachPixel(Image& colour, Visit visit) {
  for (int y = 0; y < colour.rows; ++y) {
    for (auto& pixel : std::span(colour.template ptr<cv::Vec3b>(y), colour.cols)) visit(pixel);
  }
}

// Calls `visit` with views of a few rows each, top to bottom, so that a converted copy can stay in the cache.
template <class Visit>
void ForEachBand(cv::Mat& image, Visit visit) {
  constexpr int kBandPixels = 1 << 18;
  for (const cv::Range rows : RowBands(image, kBandPixels / image.cols + 1)) {
    cv::Mat band = image.rowRange(rows);
    visit(band);
  }
}

}  // namespace kcv
