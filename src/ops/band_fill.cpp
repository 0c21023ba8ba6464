// For a reflection the band is turned so that the page lies to its right, and for a corner also below. Then one routine
// serves all eight kinds: each row is mirrored about its first page pixel, and the rows above a corner are mirrored
// too.
#include "ops/band_fill.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <opencv2/imgproc.hpp>

#include "ops/threshold.h"

namespace kcv {
namespace {

// Hue, saturation and value are each the commonest on their own, in steps of 10.
cv::Scalar PaperColour(const cv::Mat& band, const cv::Mat& page) {
  constexpr int kStep = 10;
  const cv::Mat paper = page | BlockAdaptiveThresholdMat(band);
  std::array<std::array<int, 255 / kStep + 1>, 3> counts{};
  cv::Mat hsv;
  cv::cvtColor(band, hsv, cv::COLOR_BGR2HSV);
  for (int y = 0; y < band.rows; ++y) {
    const auto* pixels = hsv.ptr<cv::Vec3b>(y);
    const std::uint8_t* counted = paper.ptr(y);
    for (int x = 0; x < band.cols; ++x) {
      if (counted[x] == 0) continue;
      for (int channel = 0; channel < 3; ++channel) ++counts[channel][pixels[x][channel] / kStep];
    }
  }

  cv::Mat_<cv::Vec3b> colour(1, 1);
  for (int channel = 0; channel < 3; ++channel) {
    colour(0)[channel] = kStep * (std::ranges::max_element(counts[channel]) - counts[channel].begin());
  }
  cv::cvtColor(colour, colour, cv::COLOR_HSV2BGR);
  return colour(0);
}

// Doing it twice undoes it. The result has pixels of its own.
cv::Mat TurnPageToRight(const cv::Mat& band, BandKind kind) {
  constexpr int kUpsideDown = 0;
  constexpr int kLeftToRight = 1;
  constexpr int kBothWays = -1;
  cv::Mat turned;
  switch (kind) {
    case BandKind::kLeft:
    case BandKind::kTopLeft: band.copyTo(turned); break;
    case BandKind::kRight:
    case BandKind::kTopRight: cv::flip(band, turned, kLeftToRight); break;
    case BandKind::kBottomLeft: cv::flip(band, turned, kUpsideDown); break;
    case BandKind::kBottomRight: cv::flip(band, turned, kBothWays); break;
    case BandKind::kTop: cv::transpose(band, turned); break;
    case BandKind::kBottom: cv::flip(band.t(), turned, kBothWays); break;
  }
  return turned;
}

int Reach(int available, int depth) { return depth > 0 ? std::min(depth, available) : available; }

// Rises from 0 to `reach`, falls back to 0, and so on.
int TriangleWave(int distance, int reach) {
  if (reach == 0) return 0;
  const int phase = distance % (2 * reach);
  return std::min(phase, 2 * reach - phase);
}

// The first page column of a row; 0 when it has no page, since there is nothing to mirror either way.
int PageStart(const cv::Mat& page, int y) {
  const std::uint8_t* row = page.ptr(y);
  return static_cast<int>(std::find(row, row + page.cols, 255) - row) % page.cols;
}

void MirrorLeftward(cv::Mat& band, const cv::Mat& page, int depth) {
  for (int y = 0; y < band.rows; ++y) {
    const int start = PageStart(page, y);
    const int reach = Reach(band.cols - 1 - start, depth);
    if (reach == 0) continue;
    auto* edge = band.ptr<cv::Vec3b>(y, start);
    for (int distance = 1; distance < start; ++distance) edge[-distance] = edge[TriangleWave(distance, reach)];
  }
}

void MirrorUpward(cv::Mat& band, const cv::Mat& page, int depth) {
  int start = 0;
  while (start < band.rows && PageStart(page, start) == 0) ++start;
  if (start == band.rows) return;
  const int reach = Reach(band.rows - 1 - start, depth);
  for (int distance = 0; distance < start; ++distance) {
    band.row(start + TriangleWave(distance, reach)).copyTo(band.row(start - 1 - distance));
  }
}

void Mirror(cv::Mat& band, const cv::Mat& page, BandKind kind, int depth) {
  cv::Mat turned = TurnPageToRight(band, kind);
  const cv::Mat turnedPage = TurnPageToRight(page, kind);
  MirrorLeftward(turned, turnedPage, depth);
  if (IsCorner(kind)) MirrorUpward(turned, turnedPage, depth);
  TurnPageToRight(turned, kind).copyTo(band);
}

}  // namespace

void FillBand(cv::Mat& band, const cv::Mat& page, BandKind kind, const BorderFill& fill) {
  if (const auto* mirror = std::get_if<MirrorFill>(&fill)) {
    Mirror(band, page, kind, mirror->depth);
  } else {
    const auto* solid = std::get_if<SolidFill>(&fill);
    band.setTo(solid != nullptr ? solid->colour : PaperColour(band, page), ~page);
  }
}

}  // namespace kcv
