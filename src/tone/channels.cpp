#include "tone/channels.h"

#include "core/numeric.h"

namespace kcv {
namespace {

cv::Mat Interleaved(const ChannelTables& tables) {
  const std::vector<cv::Mat> planes(tables.begin(), tables.end());
  cv::Mat interleaved;
  cv::merge(planes, interleaved);
  return interleaved;
}

}  // namespace

LevelTable Compose(const LevelTable& first, const LevelTable& second) {
  return MakeLevelTable([&](int level) { return second[first[level]]; });
}

LevelTable GainTable(double gain) {
  return MakeLevelTable([&](int level) { return SaturateToByte(level * gain); });
}

LevelTable RampTable(int black, int white) {
  return MakeLevelTable(
      [&](int level) { return TruncToByte(static_cast<float>(255.0 * (level - black) / (white - black))); });
}

void ApplyChannelTables(cv::Mat& image, const ChannelTables& tables) { cv::LUT(image, Interleaved(tables), image); }

cv::Mat MapChannels(const cv::Mat& image, const ChannelTables& tables) {
  cv::Mat mapped;
  cv::LUT(image, Interleaved(tables), mapped);
  return mapped;
}

void StoreGray(cv::Mat& image, const cv::Mat& gray) { cv::merge(std::vector<cv::Mat>(image.channels(), gray), image); }

}  // namespace kcv
