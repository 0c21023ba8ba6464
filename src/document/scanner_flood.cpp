// Mean-shift filtering flattens the lid's noise and keeps the documents' edges sharp. A flood from the border that
// climbs only small steps then covers the lid, however its shade drifts, and stops even at a dark document.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "document/scanner_quads.h"
#include "document/scanner_rects.h"

namespace kcv {
namespace {

constexpr float kWorkingRows = 830;

cv::Mat Flattened(const cv::Mat& image) {
  constexpr double kSpatialRadius = 3;
  constexpr double kColourRadius = 6;
  constexpr int kPyramidLevels = 2;
  const cv::TermCriteria settled(cv::TermCriteria::MAX_ITER | cv::TermCriteria::EPS, 5, 1);
  cv::Mat flattened;
  cv::pyrMeanShiftFiltering(image, flattened, kSpatialRadius, kColourRadius, kPyramidLevels, settled);
  return flattened;
}

// The top row, the bottom row, the left column, the right column.
std::vector<cv::Point> BorderPixels(cv::Size size) {
  std::vector<cv::Point> pixels;
  for (const int y : {0, size.height - 1}) {
    for (int x = 0; x < size.width; ++x) pixels.emplace_back(x, y);
  }
  for (const int x : {0, size.width - 1}) {
    for (int y = 0; y < size.height; ++y) pixels.emplace_back(x, y);
  }
  return pixels;
}

enum Mark : std::uint8_t { kDry, kDocument, kLid };

bool IsSmallStep(const cv::Vec3b& from, const cv::Vec3b& to) {
  constexpr int kLargestStep = 5;
  return std::max({std::abs(from[0] - to[0]), std::abs(from[1] - to[1]), std::abs(from[2] - to[2])}) <= kLargestStep;
}

// Marks all that small steps between 8-connected pixels reach from `seed`. cv::floodFill keeps coordinates in 16 bits
// and pays for the image's width at every seed, so a long strip would hang it.
void Flood(const cv::Mat_<cv::Vec3b>& image, cv::Point seed, Mark mark, cv::Mat_<std::uint8_t>& marks) {
  marks(seed) = mark;
  std::vector<cv::Point> front{seed};
  while (!front.empty()) {
    const cv::Point pixel = front.back();
    front.pop_back();
    for (int y = std::max(pixel.y - 1, 0); y < std::min(pixel.y + 2, image.rows); ++y) {
      for (int x = std::max(pixel.x - 1, 0); x < std::min(pixel.x + 2, image.cols); ++x) {
        if (marks(y, x) != kDry || !IsSmallStep(image(pixel), image(y, x))) continue;
        marks(y, x) = mark;
        front.emplace_back(x, y);
      }
    }
  }
}

// 0 for the lid, 255 for all else. A document that touches the border is flooded too, which bars it to later floods.
cv::Mat floodFillSegment(const cv::Mat& image) {
  const cv::Mat_<cv::Vec3b> flattened = Flattened(image);
  cv::Mat_<std::uint8_t> marks(image.size(), kDry);
  for (const cv::Point seed : BorderPixels(image.size())) {
    if (marks(seed) != kDry) continue;
    Flood(flattened, seed, std::ranges::max(flattened(seed).val) <= kBrightestLid ? kLid : kDocument, marks);
  }
  return marks != int{kLid};
}

}  // namespace

std::vector<cv::RotatedRect> detectRectsForScanner(const cv::Mat& scan) {
  if (scan.channels() != 3) return {};
  const ScaledImage working = ScaleBy(scan, kWorkingRows / static_cast<float>(scan.rows));
  const cv::Mat gray = AsGray(working.image);
  std::vector<cv::RotatedRect> rects;
  for (const Quad& quad : QuadsFromMask(floodFillSegment(working.image))) {
    const Quad corners = working.ToSource(RefineQuad(quad, working.image, gray));
    rects.push_back(EnclosingRect(corners));
  }
  return rects;
}

}  // namespace kcv
