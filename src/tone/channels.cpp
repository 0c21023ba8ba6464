#include "tone/channels.h"

#include "core/numeric.h"

namespace kcv {

ChannelHistograms CountChannelLevels(const cv::Mat& image) {
  if (image.channels() == 1) return {CountLevels(image)};
  std::array<Histogram, 3> histograms{};
  ForEachPixel(image, [&](const cv::Vec3b& pixel) {
    for (int channel = 0; channel < 3; ++channel) ++histograms[channel][pixel[channel]];
  });
  return {histograms.begin(), histograms.end()};
}

LevelTable Compose(const LevelTable& first, const LevelTable& second) {
  return MakeLevelTable([&](int level) { return second[first[level]]; });
}

LevelTable GainTable(float gain) {
  return MakeLevelTable([&](int level) { return SaturateToByte(static_cast<float>(level) * gain); });
}

LevelTable RampTable(int black, int white) {
  return MakeLevelTable(
      [&](int level) { return TruncToByte(static_cast<float>(255.0 * (level - black) / (white - black))); });
}

void ApplyChannelTables(cv::Mat& image, const ChannelTables& tables) {
  const std::vector<cv::Mat> planes(tables.begin(), tables.end());
  cv::Mat interleaved;
  cv::merge(planes, interleaved);
  cv::LUT(image, interleaved, image);
}

}  // namespace kcv
