// The histogram threshold of a channel lies between its ink and its paper. A logistic step a little below it sends the
// paper to white; its top lies well above 255, so that the paper gets there before the curve flattens.
//
// In a colour image each step's height is in proportion to its channel's level. The steep steps are scaled so that the
// lowest has the full height, which whitens tinted paper; the gentle ones so that the highest has, which keeps some
// tint.
#include "tone/background.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"
#include "core/numeric.h"
#include "document/document_quad.h"
#include "ops/threshold.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

struct StepShape {
  double height;
  double width;  // In levels.
  double foot;
};

constexpr StepShape kGentleStep{290, 23, 10};
constexpr StepShape kSteepStep{300, 15, 0};

LevelTable LogisticStep(double middle, const StepShape& shape) {
  constexpr float kBase = 2.718F;
  if (!std::isfinite(shape.height)) return kIdentityTable;
  return MakeLevelTable([&](int level) {
    const auto exponent = static_cast<float>((middle - level) / shape.width);
    return SaturateToByte(shape.height / (std::pow(kBase, exponent) + 1.0) + shape.foot);
  });
}

// The highest level that counts as ink.
int InkLimit(double backgroundLevel) {
  constexpr float kInkOverBackground = 0.9F;
  return TruncToInt(backgroundLevel * kInkOverBackground);
}

// Whether at least two of the strips along the four edges are mostly dark.
bool HasDarkBorder(const cv::Mat& image) {
  constexpr int kSideOverStrip = 30;
  constexpr int kLightestDark = 128;

  const int width = image.cols / kSideOverStrip;
  const int height = image.rows / kSideOverStrip;
  const std::array strips{image.rowRange(0, height), image.rowRange(image.rows - height, image.rows),
                          image.colRange(0, width), image.colRange(image.cols - width, image.cols)};
  const auto isDark = [](const cv::Mat& strip) {
    if (strip.empty()) return false;
    return cv::countNonZero(GlobalThreshold(AsGray(strip, GrayWeights::kSwapped), kLightestDark)) < strip.total() / 2.0;
  };
  return std::ranges::count_if(strips, isDark) >= 2;
}

// A small copy of the page, without the table or scanner lid around it.
cv::Mat PageSample(const cv::Mat& image) {
  constexpr double kLargestMeasured = 3'000'000;
  cv::Mat sample = Reduced(image, kLargestMeasured / image.total());
  if (!HasDarkBorder(sample)) return sample;
  const cv::Mat page = CropDocumentQuad(sample);
  return page.empty() ? sample : page;
}

}  // namespace

ChannelTables BuildStretchTables(const std::vector<float>& backgroundLevels, Steepness steepness) {
  const bool steep = steepness == Steepness::kSteep;
  const StepShape& full = steep ? kSteepStep : kGentleStep;
  if (backgroundLevels.size() == 1) return {LogisticStep(backgroundLevels[0], full)};

  const auto [lowest, highest] = std::ranges::minmax(backgroundLevels);
  const auto heightPerLevel = static_cast<float>(full.height / (steep ? lowest : highest));
  ChannelTables tables;
  for (const double level : backgroundLevels) {
    tables.push_back(LogisticStep(level, {level * heightPerLevel, full.width, full.foot}));
  }
  return tables;
}

void ApplyToBackground(cv::Mat& image, const ChannelTables& tables, const std::vector<float>& backgroundLevels) {
  if (image.channels() == 1) {
    const int ink = InkLimit(backgroundLevels[0]);
    ApplyLevelTable(image, MakeLevelTable([&](int level) { return level > ink ? tables[0][level] : level; }));
    return;
  }
  const cv::Vec3i ink(InkLimit(backgroundLevels[0]), InkLimit(backgroundLevels[1]), InkLimit(backgroundLevels[2]));
  ForEachPixel(image, [ink, table = tables.data()](cv::Vec3b& pixel) {
    if (pixel[0] > ink[0] && pixel[1] > ink[1] && pixel[2] > ink[2]) {
      pixel = {table[0][pixel[0]], table[1][pixel[1]], table[2][pixel[2]]};
    }
  });
}

void BrightenBackground(cv::Mat& image, Steepness steepness) {
  std::vector<float> levels;
  for (const int threshold : ChannelThresholds(PageSample(image))) {
    levels.push_back(static_cast<float>(threshold * kBackgroundOverThreshold));
  }
  ApplyToBackground(image, BuildStretchTables(levels, steepness), levels);
}

}  // namespace kcv
