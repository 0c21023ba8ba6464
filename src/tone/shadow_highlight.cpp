// How dark a region is comes from a thumbnail of each pixel's darkest channel, smoothed and enlarged again. Detail is
// lost in it, so a pixel is lifted or lowered together with its surroundings and local contrast survives. The wider
// the thumbnail's range of levels, the more the shadows are lifted.
#include "tone/shadow_highlight.h"

#include <algorithm>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "tone/channels.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

cv::Mat SmoothThumbnail(const cv::Mat& gray) {
  constexpr int kWidth = 40;
  constexpr int kTallestEnlarged = 1 << 16;  // Or a thin strip would grow 1600-fold.
  constexpr int kDiameter = 2;
  constexpr double kLevelSigma = 4;
  constexpr double kSpaceSigma = 1;
  const double scale = static_cast<float>(kWidth) / gray.cols;
  const int height = std::clamp(TruncToInt(gray.rows * scale), 1, std::max(gray.rows, kTallestEnlarged));
  const cv::Mat thumbnail = Resize(gray, {kWidth, height}, cv::INTER_CUBIC);
  cv::Mat smooth;
  cv::bilateralFilter(thumbnail, smooth, kDiameter, kLevelSigma, kSpaceSigma);
  return smooth;
}

float RangeGain(const cv::Mat& thumbnail) {
  constexpr int kBrightPixels = 480;
  constexpr int kDarkPixels = 640;
  constexpr float kLargestGain = 4;
  const Histogram histogram = CountLevels(thumbnail);
  const int high = LevelPassing(histogram, kBrightPixels, 255, 0).value_or(255);
  const int low = LevelPassing(histogram, kDarkPixels, 0, high).value_or(0);
  if (low == 0) return kLargestGain;
  return std::min(static_cast<float>(255.0 / high * (static_cast<float>(high) / low)), kLargestGain);
}

// One table for each level of the surroundings.
std::vector<LevelTable> RegionTables(float rangeGain, int shadow, int highlight) {
  constexpr double kLiftPerShadow = 0.001;
  constexpr double kDarkeningPerHighlight = 0.006;
  const double blackGain = static_cast<float>(shadow * kLiftPerShadow * rangeGain * rangeGain + 1);
  const double slope = static_cast<float>((blackGain - 1) / kLevels);
  const double darkening = static_cast<float>(highlight * kDarkeningPerHighlight);

  std::vector<LevelTable> tables(kLevels);
  for (int around = 0; around < kLevels; ++around) {
    const double gain = static_cast<float>(blackGain - around * slope);
    tables[around] = MakeLevelTable(
        [&](int level) { return SaturateToByte(static_cast<float>(level * gain - around * darkening)); });
  }
  return tables;
}

}  // namespace

void AdjustShadowHighlight(cv::Mat& image, int shadow, int highlight) {
  if (image.channels() != 3) return;
  const cv::Mat thumbnail = SmoothThumbnail(MinChannelGray(image));
  const std::vector<LevelTable> tables = RegionTables(RangeGain(thumbnail), shadow, highlight);
  const cv::Mat surroundings = Resize(thumbnail, image.size(), cv::INTER_CUBIC);
  ForEachPixel(image, [&, around = surroundings.ptr()](cv::Vec3b& pixel) mutable {
    const LevelTable& table = tables[*around++];
    pixel = {table[pixel[0]], table[pixel[1]], table[pixel[2]]};
  });
}

}  // namespace kcv
