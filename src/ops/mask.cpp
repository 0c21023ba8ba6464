#include "ops/mask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <queue>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"

namespace kcv {
namespace {

// Clears the region around `seed` breadth first, neighbours in reading order, and shows each pixel to `visit`.
template <class Visit>
void ConsumeRegion(cv::Mat& mask, cv::Point seed, const Visit& visit) {
  std::queue<cv::Point> frontier;
  const auto reach = [&](cv::Point pixel) {
    auto& value = mask.at<std::uint8_t>(pixel);
    if (value == 0) return;
    value = 0;
    visit(pixel);
    frontier.push(pixel);
  };

  if (cv::Rect({}, mask.size()).contains(seed)) reach(seed);
  for (; !frontier.empty(); frontier.pop()) {
    const cv::Point centre = frontier.front();
    for (int y = std::max(centre.y - 1, 0); y <= std::min(centre.y + 1, mask.rows - 1); ++y) {
      for (int x = std::max(centre.x - 1, 0); x <= std::min(centre.x + 1, mask.cols - 1); ++x) reach({x, y});
    }
  }
}

// Sets the 4-connected unset region around `seed`, run by run. cv::floodFill keeps its coordinates in 16 bits, and so
// hangs or goes astray on a long strip.
void FloodUnsetRegion(cv::Mat& mask, cv::Point seed) {
  const auto isSet = [](std::uint8_t value) { return value != 0; };
  std::vector<cv::Point> seeds{seed};
  const auto seedRuns = [&](int y, std::ptrdiff_t left, std::ptrdiff_t right) {
    const std::uint8_t* row = mask.ptr(y);
    const std::uint8_t* end = row + right;
    for (const auto* run = std::find(row + left, end, 0); run != end;
         run = std::find(std::find_if(run, end, isSet), end, 0)) {
      seeds.emplace_back(static_cast<int>(run - row), y);
    }
  };

  while (!seeds.empty()) {
    const auto [x, y] = seeds.back();
    seeds.pop_back();
    std::uint8_t* row = mask.ptr(y);
    if (isSet(row[x])) continue;
    std::uint8_t* begin = std::find_if(std::reverse_iterator(row + x), std::reverse_iterator(row), isSet).base();
    std::uint8_t* end = std::find_if(row + x, row + mask.cols, isSet);
    std::fill(begin, end, 255);
    if (y > 0) seedRuns(y - 1, begin - row, end - row);
    if (y + 1 < mask.rows) seedRuns(y + 1, begin - row, end - row);
  }
}

}  // namespace

cv::Mat LargestBlobMask(const cv::Mat& mask) {
  return ContourMask(LargestOuterContour(mask).value_or(Contour()), mask.size());
}

cv::Mat FillMaskHoles(const cv::Mat& mask) {
  // An unset frame joins all that touches the border, so that one flood from its corner reaches all of it.
  cv::Mat flooded;
  cv::copyMakeBorder(mask, flooded, 1, 1, 1, 1, cv::BORDER_CONSTANT | cv::BORDER_ISOLATED);
  FloodUnsetRegion(flooded, {0, 0});
  return mask | ~flooded(cv::Rect({1, 1}, mask.size()));
}

cv::Mat Dilated(const cv::Mat& mask, cv::MorphShapes shape, cv::Size kernel) {
  cv::Mat dilated;
  cv::dilate(mask, dilated, cv::getStructuringElement(shape, kernel));
  return dilated;
}

void MedianFilterMask(cv::Mat& mask, int aperture) {
  // Of two values the median is the one in the majority, which the mean tells.
  cv::blur(mask, mask, {aperture, aperture}, {-1, -1}, cv::BORDER_REPLICATE);
  cv::threshold(mask, mask, 127, 255, cv::THRESH_BINARY);
}

cv::Mat GrowRegionFromSeed(cv::Mat& mask, cv::Point seed) {
  cv::Mat region = cv::Mat::zeros(mask.size(), CV_8UC1);
  ConsumeRegion(mask, seed, [&](cv::Point pixel) { region.at<std::uint8_t>(pixel) = 255; });
  return region;
}

cv::Point FindRegionLeftmostPoint(cv::Mat& mask, cv::Point seed) {
  std::optional<cv::Point> leftmost;
  ConsumeRegion(mask, seed, [&](cv::Point pixel) {
    if (pixel != seed && (!leftmost || pixel.x < leftmost->x)) leftmost = pixel;
  });
  return leftmost.value_or(cv::Point());
}

}  // namespace kcv
