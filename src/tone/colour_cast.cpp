// A pixel is nearly neutral when its blue is close to both its green and its red. Bright ones are tried first, since
// they are surely paper; a dim picture falls back on all its pixels, with a stricter idea of neutral.
#include "tone/colour_cast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kcv {
namespace {

struct NeutralRule {
  double tolerance;  // Of the ratios of blue to green and to red.
  int lowest;        // The range of the pixel's darkest channel.
  int highest;
};

constexpr NeutralRule kBrightUnclipped{0.15, 200, 254};
constexpr NeutralRule kAnyBrightness{0.1, 0, 255};
constexpr double kLeastNeutralFraction = 0.05;

// By blue and another channel: whether their ratio is within `tolerance` of 1.
std::vector<LevelTable> ClosePairs(double tolerance) {
  constexpr float kAvoidsZero = 0.00001F;
  std::vector<LevelTable> close(kLevels);
  for (int blue = 0; blue < kLevels; ++blue) {
    close[blue] = MakeLevelTable([&](int other) { return std::abs(blue / (other + kAvoidsZero) - 1) <= tolerance; });
  }
  return close;
}

// The means of the neutral pixels' channels, when more than a twentieth of all pixels are neutral. Counts, sums and
// share are held in single precision, level by level from the brightest, so a share of exactly one twentieth, which as
// a float is a little more than 0.05, is enough.
std::optional<cv::Vec3f> NeutralPixelMeans(const cv::Mat& colour, const NeutralRule& rule) {
  const std::vector<LevelTable> close = ClosePairs(rule.tolerance);
  std::array<Histogram, 3> histograms{};
  ForEachPixel(colour, [&](const cv::Vec3b& pixel) {
    const int darkest = std::min({pixel[kBlue], pixel[kGreen], pixel[kRed]});
    const LevelTable& closeToBlue = close[pixel[kBlue]];
    if (darkest < rule.lowest || darkest > rule.highest) return;
    if (!closeToBlue[pixel[kGreen]] || !closeToBlue[pixel[kRed]]) return;
    for (int channel = 0; channel < 3; ++channel) ++histograms[channel][pixel[channel]];
  });
  cv::Vec3f counts;
  cv::Vec3f sums;
  for (int channel = 0; channel < 3; ++channel) {
    for (int level = kLevels - 1; level >= 0; --level) {
      const int pixels = histograms[channel][level];
      counts[channel] += static_cast<float>(pixels);
      sums[channel] = static_cast<float>(sums[channel] + static_cast<double>(level) * pixels);
    }
  }
  const float share = std::min({counts[kBlue], counts[kGreen], counts[kRed]}) / static_cast<float>(colour.total());
  if (share <= kLeastNeutralFraction) return std::nullopt;
  return cv::Vec3f(sums[kBlue] / counts[kBlue], sums[kGreen] / counts[kGreen], sums[kRed] / counts[kRed]);
}

}  // namespace

ChannelTables ColourCastCorrection(const cv::Mat& colour) {
  std::optional<cv::Vec3f> means = NeutralPixelMeans(colour, kBrightUnclipped);
  if (!means) means = NeutralPixelMeans(colour, kAnyBrightness);
  if (!means) return {kIdentityTable, kIdentityTable, kIdentityTable};
  const auto [blue, green, red] = means->val;
  const float gray = (blue + green + red) / 3;
  return {GainTable(gray / blue), GainTable(gray / green), GainTable(gray / red)};
}

}  // namespace kcv
