// The percentile curve multiplies each level by a gain that is 1 at the middle of the picture's range and changes
// linearly from there: upward until the bright percentile reaches white, downward until the dark percentile comes near
// black. The limits on the gains keep a dim or empty page from being torn apart.
//
// A flat picture, or a scale or shift out of range, leaves a segment without a finite slope. Its levels stay unchanged.
#include "tone/auto_levels.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "ops/levels.h"
#include "tone/channels.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

struct LevelRange {
  int dark;
  int bright;

  int Middle() const { return (dark + bright) / 2; }
};

// One range for each channel.
std::vector<LevelRange> ComputePercentileRange(const cv::Mat& image) {
  constexpr double kLargestMeasured = 1'000'000;
  constexpr float kDarkFraction = 0.03333F;
  constexpr float kBrightFraction = 0.9667F;

  const cv::Mat sample = Reduced(image, kLargestMeasured / image.total());
  const auto count = static_cast<double>(sample.total());
  std::vector<LevelRange> ranges;
  for (const Histogram& histogram : CountChannelLevels(sample)) {
    ranges.push_back({LevelAtRank(histogram, TruncToInt(count * kDarkFraction)),
                      LevelAtRank(histogram, TruncToInt(count * kBrightFraction))});
  }
  return ranges;
}

// The gains that the picture asks for at the ends of its range.
struct RangeGains {
  LevelRange range;
  float dark;
  float bright;
};

enum class BlackChannel { kLargestGain, kNoGain };  // What a channel whose dark level is 0 asks for.

RangeGains MeasureGains(const cv::Mat& image, int shift, BlackChannel black) {
  constexpr float kLargestBrightGain = 1.5F;
  constexpr float kLargestDarkGain = 0.3F;

  const std::vector<LevelRange> channels = ComputePercentileRange(image);
  RangeGains gains{{0, 255}, 0, kLargestBrightGain};
  for (const auto [dark, bright] : channels) {
    gains.range = {std::max(gains.range.dark, dark), std::min(gains.range.bright, bright)};
    gains.bright = std::min(gains.bright, 255.0F / bright);
    if (dark == 0 && black == BlackChannel::kNoGain) continue;
    gains.dark += std::min(static_cast<float>(shift) / dark, kLargestDarkGain);
  }
  gains.dark /= channels.size();
  return gains;
}

// 1 at the middle of the range, and `endGain` at its end on the side of `level`.
double GainAt(int level, const LevelRange& range, double endGain) {
  const int middle = range.Middle();
  const int end = level >= middle ? range.bright : range.dark;
  return 1 + (endGain - 1) * (level - middle) / (end - middle);
}

double CurveValue(int level, const RangeGains& gains, const PercentileCurve& curve) {
  const LevelRange& range = gains.range;
  if (level >= range.Middle()) {
    const double lifted = std::trunc(level * GainAt(level, range, gains.bright) * curve.scale / 255 + curve.shift);
    return lifted * GainAt(level, range, curve.upperBend);
  }
  const double lowered = std::trunc(level * GainAt(level, range, gains.dark)) + curve.shift;
  return lowered * GainAt(level, range, curve.lowerBend);
}

LevelTable CurveTable(const RangeGains& gains, const PercentileCurve& curve, std::uint8_t (*toByte)(double)) {
  if (curve.scale == 0 || curve.shift < 0) return kIdentityTable;
  return MakeLevelTable([&](int level) {
    const double value = CurveValue(level, gains, curve);
    return std::isfinite(value) ? toByte(value) : level;
  });
}

PercentileCurve Limited(const PercentileCurve& curve) {
  return {std::clamp(curve.scale, 0, 255), std::min(curve.shift, 254), curve.upperBend, curve.lowerBend};
}

}  // namespace

cv::Mat AutoLevels(const cv::Mat& image) {
  constexpr int kBlackPoint = 50;
  ChannelTables tables;
  for (const int threshold : ChannelThresholds(image)) {
    cv::Mat levels(tables.emplace_back(kIdentityTable), /*copyData=*/false);
    ApplyLevelsToBuffer(levels, kBlackPoint, threshold);
  }
  return MapChannels(image, tables);
}

cv::Mat AutoLevelsByPercentiles(const cv::Mat& image, const PercentileCurve& curve) {
  constexpr int kNarrowestRange = 50;
  const PercentileCurve limited = Limited(curve);
  RangeGains gains = MeasureGains(image, limited.shift, BlackChannel::kLargestGain);
  if (gains.range.bright - gains.range.dark < kNarrowestRange) gains.range.dark = 0;
  return MapChannels(image, {CurveTable(gains, limited, SaturateToByte)});
}

LevelTable BuildPercentileStretchTable(const cv::Mat& image, const PercentileCurve& curve) {
  const PercentileCurve limited = Limited(curve);
  return CurveTable(MeasureGains(image, limited.shift, BlackChannel::kNoGain), limited, TruncToByte);
}

}  // namespace kcv
