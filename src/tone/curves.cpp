/*
 * Works each adjustment out as tables over the levels and maps the picture through them, so a
 * formula runs once for a level instead of once for a pixel. The two LUT functions and the colour
 * gains can give each channel its own table, while gamma, contrast and text enhancement use one.
 */
#include "tone/curves.h"

#include <cmath>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/text_curve.h"
#include "tone/channels.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

// The numbers are those of the interface.
enum class CurveTarget { kAll = 0, kRed = 1, kGreen = 2, kBlue = 3 };

CurveTarget TargetOr(int channel, CurveTarget otherwise) {
  return channel >= 0 && channel <= 3 ? static_cast<CurveTarget>(channel) : otherwise;
}

// Three tables go in OpenCV's order of blue, green and red, not in that of CurveTarget. The
// identity keeps the other two channels as they are.
ChannelTables TablesFor(const cv::Mat& image, const LevelTable& curve, CurveTarget target) {
  if (image.channels() == 1 || target == CurveTarget::kAll) return {curve};
  const auto tableOf = [&](CurveTarget channel) { return channel == target ? curve : kIdentityTable; };
  return {tableOf(CurveTarget::kBlue), tableOf(CurveTarget::kGreen), tableOf(CurveTarget::kRed)};
}

}  // namespace

void ApplyIntLutToChannel(cv::Mat& image, std::span<const int, kLevels> table, int channel) {
  // Entries wrap instead of saturating: 256 becomes 0 and -1 becomes 255.
  const LevelTable curve = MakeLevelTable([&](int level) { return table[level] & 255; });
  ApplyChannelTables(image, TablesFor(image, curve, TargetOr(channel, CurveTarget::kAll)));
}

cv::Mat ApplyDoubleLutToChannel(const cv::Mat& image, std::span<const double, kLevels> table, int channel) {
  const LevelTable curve = MakeLevelTable([&](int level) { return TruncToInt(table[level]) & 255; });
  return MapChannels(image, TablesFor(image, curve, TargetOr(channel, CurveTarget::kBlue)));
}

cv::Mat ScaleColorChannels(const cv::Mat& image, int red, int green, int blue) {
  if (image.channels() != 3) return image.clone();
  return MapChannels(image, {GainTable(blue / 100.0F), GainTable(green / 100.0F), GainTable(red / 100.0F)});
}

bool ApplyGamma(cv::Mat& image, float gamma) {
  if (!std::isfinite(gamma)) return false;
  // A gamma above 1 darkens: with 2, level 128 becomes 64.
  const auto curve = [&](int level) { return SaturateToByte(std::pow(level / 255.0F, gamma) * 255.0); };
  ApplyLevelTable(image, MakeLevelTable(curve));
  return true;
}

bool ApplyLuminanceContrast(cv::Mat& image, double contrast, int brightness) {
  if (!std::isfinite(contrast)) return false;
  // With contrast 150 and brightness 90, level 100 becomes 150 - 10 = 140.
  const auto line = [&](int level) { return SaturateToByte(level * contrast / 100 + (brightness - 100.0)); };
  ApplyLevelTable(image, MakeLevelTable(line));
  return true;
}

void EnhanceText(cv::Mat& image) {
  constexpr double kLargestMeasured = 10'000'000;
  // The factor scales the sides, hence the root: 40 million pixels give 0.5, which leaves 10
  // million to measure.
  const auto factor = static_cast<float>(std::sqrt(kLargestMeasured / image.total()));
  ApplyLevelTable(image, TextEnhancementTable(Reduced(AsGray(image, GrayWeights::kSwapped), factor)));
}

}  // namespace kcv
