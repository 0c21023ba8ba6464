#include "tone/tuning/tuning_modes.h"

#include <algorithm>
#include <array>

#include "core/matrix.h"
#include "tone/curves.h"
#include "tone/dropout.h"
#include "tone/halftone.h"
#include "tone/hsl.h"
#include "tone/shadow_highlight.h"

namespace kcv {
namespace {

using Positions = std::vector<int>;

cv::Mat PreviewBrightnessContrast(const cv::Mat& image, const Positions& at) {
  cv::Mat preview = image.clone();
  ApplyLuminanceContrast(preview, at[1], at[0]);
  return preview;
}

cv::Mat PreviewHueSaturation(const cv::Mat& image, const Positions& at) {
  return AdjustHueSaturationLightness(image, at[0], at[1], at[2], at[3]);
}

cv::Mat PreviewColorBalance(const cv::Mat& image, const Positions& at) {
  return ScaleColorChannels(image, at[0], at[1], at[2]);
}

cv::Mat PreviewShadowHighlight(const cv::Mat& image, const Positions& at) {
  cv::Mat preview = image.clone();
  AdjustShadowHighlight(preview, at[0], at[1]);
  return preview;
}

cv::Mat PreviewHalftone(const cv::Mat& image, const Positions& at) {
  return halftone(image, {.channel = at[0] + 1, .pattern = at[1], .edgeLevel = at[2] + 1, .dropOutMargin = at[3]});
}

// Two straight lines, from black to the point and from there to white.
std::array<double, kLevels> CurveThrough(double x, double y) {
  std::array<double, kLevels> curve{};
  for (int level = 1; level < 255; ++level) {
    curve[level] = level <= x ? y * level / x : y + (255 - y) * (level - x) / (255 - x);
  }
  curve[255] = 255;
  return curve;
}

cv::Mat PreviewCurvePoint(const cv::Mat& image, const Positions& at) {
  return ApplyDoubleLutToChannel(image, CurveThrough(std::min(at[1], 255), std::min(at[2], 255)), at[0]);
}

cv::Mat PreviewColorDropout(const cv::Mat& image, const Positions& at) {
  cv::Mat preview = image.clone();
  DropOutColorRange(preview, at[0], at[1], at[2]);
  return AsGray(preview);
}

}  // namespace

std::optional<TuningMode> FindTuningMode(unsigned number) {
  const std::vector<TuningMode> modes{
      {"图像调整", {{"亮度", 200, 100}, {"对比度", 200, 100}}, PreviewBrightnessContrast},
      {"色调饱和度",
       {{"颜色模式", 3, 0}, {"Hue", 380, 180}, {"saturation", 200, 100}, {"brightness", 200, 100}},
       PreviewHueSaturation},
      {"颜色平衡", {{"R", 200, 100}, {"G", 200, 100}, {"B", 200, 100}}, PreviewColorBalance},
      {"阴影高亮", {{"Shadow", 100, 0}, {"HighLight", 100, 0}}, PreviewShadowHighlight, TuningOutcome::kKept},
      {"halfTone",
       {{"ColorChannel", 2, 2}, {"FilterMatrix", 4, 0}, {"EdgeThreshold", 254, 1}, {"FilterThreshold", 40, 0}},
       PreviewHalftone},
      {"adjustImgByCurve", {{"ColorType", 3, 0}, {"XLocation", 256, 128}, {"YLocation", 256, 128}}, PreviewCurvePoint},
      {"colorDropout",
       {{"Color", 360, 0}, {"Radius", 180, 0}, {"Enhance", 200, 0}},
       PreviewColorDropout,
       TuningOutcome::kKept},
  };
  if (number >= modes.size()) return std::nullopt;
  return modes[number];
}

}  // namespace kcv
