// Every stage measures the unchanged picture and adds its curve to one table for each channel, so the pixels are mapped
// only once. When a background step is among the stages, the whole chain spares the ink.
#include "tone/contrast_stretch.h"

#include <array>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/text_curve.h"
#include "tone/background.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

// How often each stage runs.
struct Stages {
  int text;
  int steep;
  int gentle;
  int percentile;

  int Steps() const { return steep + gentle; }
  int All() const { return text + Steps() + percentile; }
};

Stages StagesOf(unsigned mode) {
  std::array<int, 10> digits{};
  for (; mode != 0; mode /= 10) ++digits[mode % 10];
  return {digits[1], digits[2], digits[3], digits[4]};
}

// The text curve, `times` over, for the darkest four fifths of the pixels.
LevelTable TextStage(const cv::Mat& image, int times) {
  const Histogram gray = CountLevels(AsGray(image, GrayWeights::kSwapped));
  const int pivot = LevelAtRank(gray, static_cast<std::int64_t>(image.total() / 10 * 8));
  LevelTable table = kIdentityTable;
  for (int level = 0; level < pivot; ++level) {
    for (int pass = 0; pass < times; ++pass) table[level] = TextCurve(table[level], pivot);
  }
  return table;
}

std::vector<float> WholeBackgroundLevels(const cv::Mat& image) {
  std::vector<float> levels;
  for (const int threshold : ChannelThresholds(image)) {
    levels.push_back(TruncToInt(threshold * kBackgroundOverThreshold));
  }
  return levels;
}

void Append(ChannelTables& chain, const ChannelTables& stage, int times) {
  for (std::size_t channel = 0; channel < chain.size(); ++channel) {
    for (int pass = 0; pass < times; ++pass) chain[channel] = Compose(chain[channel], stage[channel]);
  }
}

}  // namespace

cv::Mat imageStretch(cv::Mat& image, unsigned mode, const PercentileCurve& curve) {
  const Stages stages = StagesOf(mode);
  if (stages.All() == 0) return image.clone();

  ChannelTables chain(image.channels(), stages.text > 0 ? TextStage(image, stages.text) : kIdentityTable);
  std::vector<float> background;
  if (stages.Steps() > 0) {
    background = WholeBackgroundLevels(image);
    const Steepness steepness = stages.steep > 0 ? Steepness::kSteep : Steepness::kGentle;
    Append(chain, BuildStretchTables(background, steepness), stages.Steps());
  }
  if (stages.percentile > 0) {
    Append(chain, ChannelTables(chain.size(), BuildPercentileStretchTable(image, curve)), stages.percentile);
  }

  cv::Mat result = image.channels() == 1 ? image : image.clone();
  if (background.empty()) {
    ApplyChannelTables(result, chain);
  } else {
    ApplyToBackground(result, chain, background);
  }
  return result;
}

}  // namespace kcv
