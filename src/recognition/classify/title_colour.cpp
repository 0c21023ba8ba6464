/*
 * Reduces a title to one signed number and picks the stored number nearest to it. Training
 * measures each picture and turns the samples into a list of counts; recognition measures a title
 * the same way and returns a position in that list, so the list's order must not change in
 * between.
 */
#include "recognition/classify/title_colour.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/matrix.h"
#include "recognition/classify/layout_template.h"

namespace kcv {
namespace {

constexpr int kWorkingArea = 100'000;
constexpr int kDominance = 20;  // Levels by which a channel must exceed both others.

int CountDominantColor(const cv::Mat& title) {
  int count = 0;
  for (const cv::Vec3b& pixel : cv::Mat3b(ResizeToArea(AsColour(title), kWorkingArea))) {
    const auto [blue, green, red] = pixel.val;
    // The sum is an int and cannot wrap. With blue 100 and red 90, green counts from 121.
    if (green > std::max(blue, red) + kDominance) ++count;
    if (blue > std::max(green, red) + kDominance) --count;
  }
  return count;
}

}  // namespace

ColourSample MeasureColourSample(const cv::Mat& picture) {
  return {static_cast<std::int64_t>(picture.total()), CountDominantColor(picture)};
}

std::vector<int> ComputeTitleColorCounts(std::vector<ColourSample> samples) {
  std::ranges::stable_sort(samples, std::greater(), &ColourSample::area);
  std::vector<int> counts;
  for (std::size_t i = 1; i < samples.size(); ++i) counts.push_back(samples[i].count);
  return counts;
}

int MatchTitleColorCount(const std::vector<int>& counts, const cv::Mat& title) {
  const double seen = CountDominantColor(title);
  const auto nearest = std::ranges::min_element(counts, {}, [&](int count) { return std::abs(count - seen); });
  return static_cast<int>(nearest - counts.begin());
}

}  // namespace kcv
