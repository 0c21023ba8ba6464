// Everything outside the ink regions becomes white. Inside them a pixel is as far from white as it was from the level
// of the paper, and an S-shaped curve then pushes it towards one end.
//
// A coloured mark is invisible in its own channel. So that channel is normalised by itself, while the other two take
// the normalised gray page, in which the mark is dark.
#include "tone/brightness_balance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "tone/channels.h"
#include "tone/ink_regions.h"

namespace kcv {
namespace {

// A new image in which the paper has level 150 everywhere, and ink is as far below that as it was below its paper.
cv::Mat FlattenBackground(const cv::Mat& gray, int window) {
  constexpr int kPaper = 150;
  constexpr double kLightestSurround = 100;
  constexpr double kSurroundOverMean = 0.7;

  // A dark surround is measured against the standard paper level instead of itself, so it stays dark.
  const double surround = std::min(kLightestSurround, kSurroundOverMean * cv::mean(gray)[0]);
  cv::Mat level;
  cv::blur(gray, level, {window, window});
  ApplyLevelTable(level, MakeLevelTable([&](int mean) { return mean < surround ? kPaper : mean; }));
  cv::subtract(level, gray, level);
  cv::subtract(kPaper, level, level);
  return level;
}

cv::Mat EvenlyLit(const cv::Mat& gray) {
  constexpr int kWindow = 100;
  constexpr int kBlack = 78;
  constexpr int kWhite = 178;
  cv::Mat flat = FlattenBackground(gray, kWindow);
  const LevelTable ramp = RampTable(kBlack, kWhite);
  ApplyLevelTable(flat, Compose(ramp, ramp));
  cv::Mat smooth;
  cv::blur(flat, smooth, {3, 3});
  return smooth;
}

// The page's mean, corrected for the ink where there is much of it.
int PaperLevel(const cv::Mat& gray, const cv::Mat& inkMask) {
  constexpr float kMuchInk = 20;  // As the mean of the mask.
  constexpr double kCaution = 0.9;
  constexpr double kHighestCorrected = 220;
  constexpr float kLowest = 128;

  const auto ink = static_cast<float>(cv::mean(inkMask)[0]);
  auto paper = static_cast<float>(cv::mean(gray)[0]);
  if (ink > kMuchInk) paper = static_cast<float>(std::min(kHighestCorrected, paper * kCaution * 255 / (255.0 - ink)));
  return RoundToInt(std::max(paper, kLowest));
}

std::uint8_t FinishingCurve(int level) {
  constexpr int kBlack = 80;
  constexpr int kMiddle = 165;
  constexpr int kWhite = 245;
  constexpr float kBase = 2.714F;
  constexpr double kSlope = 0.06;
  if (level <= kBlack) return 0;
  if (level >= kWhite) return 255;
  return SaturateToByte(255 / (std::pow(kBase, static_cast<float>((kMiddle - level) * kSlope)) + 1.0));
}

}  // namespace

cv::Mat NormalizeDocumentGray(const cv::Mat& image, Lighting lighting) {
  cv::Mat gray = AsGray(image, GrayWeights::kSwapped);
  if (lighting == Lighting::kFlattened) gray = EvenlyLit(gray);
  const auto [inkMask, background] = FindInkRegions(gray);
  const int paper = PaperLevel(gray, inkMask);
  const LevelTable inkTone = MakeLevelTable([&](int level) { return FinishingCurve(255 - std::abs(paper - level)); });

  cv::Mat page = inkMask;  // Each pixel of the mask is read just before it is overwritten.
  for (int y = 0; y < page.rows; ++y) {
    const std::uint8_t* levels = gray.ptr(y);
    const std::uint8_t* limits = background.ptr(y);
    const std::span row(page.ptr(y), page.cols);
    for (std::size_t x = 0; x < row.size(); ++x) {
      row[x] = row[x] != 0 && levels[x] <= limits[x] ? inkTone[levels[x]] : 255;
    }
  }
  return page;
}

void NormalizeKeepingColour(cv::Mat& image, int keptChannel) {
  constexpr int kSurelyInk = 80;
  cv::Mat page = NormalizeDocumentGray(image, Lighting::kAsItIs);
  std::vector<cv::Mat> planes(image.channels(), page);
  if (image.channels() == 3) {
    planes[keptChannel] = NormalizeDocumentGray(ExtractChannel(image, keptChannel), Lighting::kAsItIs);
    page.setTo(0, planes[keptChannel] < kSurelyInk);
  }
  cv::merge(planes, image);
}

}  // namespace kcv
