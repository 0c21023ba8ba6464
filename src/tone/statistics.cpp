/*
 * Gathers pixel counts per channel and reads single levels off them, either by handing a histogram
 * to the threshold selection or by walking it until a given number of values is spent.
 */
#include "tone/statistics.h"

#include <algorithm>

#include "core/scaled_image.h"
#include "ops/histogram_threshold.h"
#include "tone/channels.h"

namespace kcv {

cv::Mat Reduced(const cv::Mat& image, double factor) { return ScaleBy(image, std::min(factor, 1.0)).image; }

std::vector<Histogram> CountChannelLevels(const cv::Mat& image) {
  if (image.channels() == 1) return {CountLevels(image)};
  std::array<Histogram, 3> histograms{};
  ForEachPixel(image, [&](const cv::Vec3b& pixel) {
    for (int channel = 0; channel < 3; ++channel) ++histograms[channel][pixel[channel]];
  });
  return {histograms.begin(), histograms.end()};
}

std::vector<int> ChannelThresholds(const cv::Mat& image) {
  std::vector<int> thresholds;
  for (const Histogram& histogram : CountChannelLevels(image)) {
    thresholds.push_back(SelectHistogramThreshold(histogram));
  }
  return thresholds;
}

std::optional<int> LevelPassing(const Histogram& histogram, int count, int first, int end) {
  for (int level = first; level != end; level += first < end ? 1 : -1) {
    count -= histogram[level];
    // If the first two levels hold 3 and 2 values, a `count` of 3 falls to 0 and then to -2, so
    // the second level is returned.
    if (count < 0) return level;
  }
  return std::nullopt;
}

}  // namespace kcv
