/*
 * Turns trackbar positions into previews, with one function for each mode and a table that ties
 * them together. Positions arrive in the order of a mode's trackbars and are unpacked in that
 * order, so a table row and its function must change together. Adjustments that work in place get
 * a clone, which lets each preview start from the same pixels.
 */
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

// For giving names to the positions of a mode's trackbars, in the order of the table below.
template <std::size_t Count>
std::array<int, Count> Unpack(const Positions& positions) {
  std::array<int, Count> unpacked{};
  // `at` throws when a table row has fewer trackbars than its function unpacks; surplus positions
  // would go unnoticed.
  for (std::size_t index = 0; index < Count; ++index) unpacked[index] = positions.at(index);
  return unpacked;
}

cv::Mat OnBrightnessContrastChange(const cv::Mat& image, const Positions& positions) {
  const auto [brightness, contrast] = Unpack<2>(positions);
  cv::Mat preview = image.clone();
  ApplyLuminanceContrast(preview, contrast, brightness);
  return preview;
}

cv::Mat OnHueSaturationChange(const cv::Mat& image, const Positions& positions) {
  const auto [colours, hue, saturation, lightness] = Unpack<4>(positions);
  return AdjustHueSaturationLightness(image, colours, hue, saturation, lightness);
}

cv::Mat OnColorBalanceChange(const cv::Mat& image, const Positions& positions) {
  const auto [red, green, blue] = Unpack<3>(positions);
  return ScaleColorChannels(image, red, green, blue);
}

cv::Mat OnShadowHighlightChange(const cv::Mat& image, const Positions& positions) {
  const auto [shadow, highlight] = Unpack<2>(positions);
  cv::Mat preview = image.clone();
  AdjustShadowHighlight(preview, shadow, highlight);
  return preview;
}

cv::Mat OnHalftoneChange(const cv::Mat& image, const Positions& positions) {
  const auto [channel, pattern, edgeLevel, margin] = Unpack<4>(positions);
  // Trackbars start at 0, but channels are passed as 1 to 3 and edge levels as 1 to 255, hence the
  // two additions.
  return halftone(image,
                  {.channel = channel + 1, .pattern = pattern, .edgeLevel = edgeLevel + 1, .dropOutMargin = margin});
}

// Two straight lines, from black to the point and from there to white.
std::array<double, kLevels> CurveThrough(double x, double y) {
  std::array<double, kLevels> curve{};
  for (int level = 1; level < 255; ++level) {
    // Through (128, 64), level 64 maps to 32 and level 192 to about 160. Neither division can be
    // by zero: the loop begins at 1, so an `x` of 0 never reaches the first branch, and an `x` of
    // 255 never reaches the second.
    curve[level] = level <= x ? y * level / x : y + (255 - y) * (level - x) / (255 - x);
  }
  curve[255] = 255;
  return curve;
}

cv::Mat OnCurvePointChange(const cv::Mat& image, const Positions& positions) {
  const auto [channel, x, y] = Unpack<3>(positions);
  // The trackbars go up to 256; unclamped, a `y` of 256 would lift the curve above 255.
  return ApplyDoubleLutToChannel(image, CurveThrough(std::min(x, 255), std::min(y, 255)), channel);
}

cv::Mat OnColorDropoutChange(const cv::Mat& image, const Positions& positions) {
  const auto [hue, range, enhance] = Unpack<3>(positions);
  cv::Mat preview = image.clone();
  DropOutColorRange(preview, hue, range, enhance);
  return AsGray(preview);
}

}  // namespace

std::optional<TuningMode> FindTuningMode(unsigned number) {
  // A row's index is its mode number, so inserting a row renumbers those after it. In mode 1 the
  // starts 180, 100 and 100 are the neutral shifts, so its dialog opens on an unshifted picture.
  const std::vector<TuningMode> modes{
      {"图像调整", {{"亮度", 200, 100}, {"对比度", 200, 100}}, OnBrightnessContrastChange},
      {"色调饱和度",
       {{"颜色模式", 3, 0}, {"Hue", 380, 180}, {"saturation", 200, 100}, {"brightness", 200, 100}},
       OnHueSaturationChange},
      {"颜色平衡", {{"R", 200, 100}, {"G", 200, 100}, {"B", 200, 100}}, OnColorBalanceChange},
      {"阴影高亮", {{"Shadow", 100, 0}, {"HighLight", 100, 0}}, OnShadowHighlightChange, TuningOutcome::kKept},
      {"halfTone",
       {{"ColorChannel", 2, 2}, {"FilterMatrix", 4, 0}, {"EdgeThreshold", 254, 1}, {"FilterThreshold", 40, 0}},
       OnHalftoneChange},
      {"adjustImgByCurve", {{"ColorType", 3, 0}, {"XLocation", 256, 128}, {"YLocation", 256, 128}}, OnCurvePointChange},
      {"colorDropout",
       {{"Color", 360, 0}, {"Radius", 180, 0}, {"Enhance", 200, 0}},
       OnColorDropoutChange,
       TuningOutcome::kKept},
  };
  if (number >= modes.size()) return std::nullopt;
  return modes[number];
}

}  // namespace kcv
