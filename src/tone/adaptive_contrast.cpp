// The colour enhancer takes nearly neutral pixels for paper and scales each channel until they are gray. It then
// stretches all channels between the tails of their histograms, and at last lifts the luma until the brightest fifth
// of the page is white. The first two stages are tables, so the pixels are mapped once for both.
//
// The page enhancer amplifies each pixel's distance from its local mean by a gain that is inverse to the local
// deviation. The window sums slide down the picture, so the cost does not grow with the radius.
//
// Both hand blue-green-red pixels to OpenCV's red-green-blue conversions, there and back; their constants assume so.
#include "tone/adaptive_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "platform/code_page.h"
#include "tone/channels.h"
#include "tone/colour_cast.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

constexpr const char* kUnusableImage = "自适应对比度增强函数读入图片有误";
constexpr const char* kNoStatistics = "计算图像均值与标准差过程中发生错误";

void Report(const char* text) { std::fputs(Utf8ToAnsi(text).c_str(), stderr); }

bool AcceptColour(const cv::Mat& image) {
  const bool usable = !image.empty() && image.channels() == 3;
  if (!usable) Report(kUnusableImage);
  return usable;
}

struct TailLevels {
  int bright;
  int dark;
};

// Where the brightest and the darkest fraction of the pixels end.
TailLevels FindHistogramTailLevels(const Histogram& histogram, double brightFraction, double darkFraction) {
  constexpr int kMidGray = 128;
  const int pixels = std::reduce(histogram.begin(), histogram.end());
  return {LevelPassing(histogram, TruncToInt(pixels * brightFraction), 255, 0).value_or(kMidGray),
          LevelPassing(histogram, TruncToInt(pixels * darkFraction), 0, 255).value_or(kMidGray)};
}

Histogram Mapped(const Histogram& histogram, const LevelTable& table) {
  Histogram mapped{};
  for (int level = 0; level < kLevels; ++level) mapped[table[level]] += histogram[level];
  return mapped;
}

// One stretch for all channels of the image as it will be after `cast`.
LevelTable StretchBetweenTails(const cv::Mat& image, const ChannelTables& cast) {
  constexpr float kBrightFraction = 0.1F;
  constexpr float kDarkFraction = 0.05F;
  constexpr int kHighestBlack = 30;
  constexpr int kLowestWhite = 150;
  constexpr int kHighestWhite = 245;

  const std::vector<Histogram> histograms = CountChannelLevels(image);
  int black = kHighestBlack;
  int white = kLowestWhite;
  for (int channel = 0; channel < 3; ++channel) {
    const Histogram corrected = Mapped(histograms[channel], cast[channel]);
    const TailLevels tails = FindHistogramTailLevels(corrected, kBrightFraction, kDarkFraction);
    black = std::min(black, tails.dark);
    white = std::max(white, tails.bright);
  }
  const LevelTable ramp = RampTable(black, std::min(white, kHighestWhite));
  return Compose(ramp, ramp);
}

void LiftLuma(cv::Mat& yCrCb) {
  constexpr float kWhiteFraction = 0.2F;
  constexpr double kLargestGain = 1.2;
  Histogram luma{};
  ForEachPixel(yCrCb, [&](const cv::Vec3b& pixel) { ++luma[pixel[0]]; });
  const int bright = FindHistogramTailLevels(luma, kWhiteFraction, 0).bright;
  const LevelTable lift = GainTable(std::min(kLargestGain, 255.0 / bright));
  ForEachPixel(yCrCb, [&](cv::Vec3b& pixel) { pixel[0] = lift[pixel[0]]; });
}

struct Spread {
  float mean;
  float deviation;
};

// The statistics of the square window around each pixel, a row at a time. Near an edge the window is moved inside.
class LocalMeanStdDev {
 public:
  LocalMeanStdDev(cv::Mat gray, int radius)
      : gray_(std::move(gray)), radius_(radius), columns_(gray_.cols), before_(gray_.cols + 1) {
    for (int y = 0; y < 2 * radius; ++y) AddRow(y, 1);
  }

  // Rows must be visited from the top down.
  void MoveToRow(int y) {
    for (; top_ < WindowStart(y, gray_.rows); ++top_) {
      AddRow(top_, -1);
      AddRow(top_ + 2 * radius_, 1);
    }
    for (int x = 0; x < gray_.cols; ++x) {
      before_[x + 1] = {before_[x].levels + columns_[x].levels, before_[x].squares + columns_[x].squares};
    }
  }

  Spread At(int x) const {
    const int left = WindowStart(x, gray_.cols);
    const int right = left + 2 * radius_;
    const double mean = static_cast<double>(before_[right].levels - before_[left].levels) * perPixel_;
    const double meanSquare = static_cast<double>(before_[right].squares - before_[left].squares) * perPixel_;
    return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(meanSquare - mean * mean, 0.0)))};
  }

 private:
  struct Sums {
    std::int64_t levels = 0;
    std::int64_t squares = 0;
  };

  int WindowStart(int centre, int size) const { return std::clamp(centre - radius_, 0, size - 2 * radius_); }

  void AddRow(int y, std::int64_t sign) {
    const std::uint8_t* row = gray_.ptr(y);
    for (int x = 0; x < gray_.cols; ++x) {
      columns_[x].levels += sign * row[x];
      columns_[x].squares += sign * row[x] * row[x];
    }
  }

  cv::Mat gray_;
  int radius_;
  double perPixel_ = 1 / (4.0 * radius_ * radius_);
  int top_ = 0;
  std::vector<Sums> columns_;  // Of each column, over the window's rows.
  std::vector<Sums> before_;   // Of all columns left of each.
};

void AmplifyLightness(cv::Mat& lab, int radius, int maxGain) {
  constexpr double kWantedDeviationOverMean = 0.2;
  constexpr double kFlatDeviation = 0.01;

  const cv::Mat lightness = ExtractChannel(lab, 0);
  const double wantedDeviation = kWantedDeviationOverMean * static_cast<float>(cv::mean(lightness)[0]);
  LocalMeanStdDev windows(lightness, radius);
  for (int y = 0; y < lab.rows; ++y) {
    windows.MoveToRow(y);
    auto* row = lab.ptr<cv::Vec3b>(y);
    for (int x = 0; x < lab.cols; ++x) {
      const auto [mean, deviation] = windows.At(x);
      if (deviation < kFlatDeviation) continue;
      const double gain = std::max(std::min<float>(wantedDeviation / deviation, maxGain), 1.0F);
      row[x][0] = TruncToByte((row[x][0] - static_cast<double>(mean)) * gain + mean);
    }
  }
}

}  // namespace

bool EnhanceColorContrast(cv::Mat& image) {
  if (!AcceptColour(image)) return false;
  ChannelTables tables = ColourCastCorrection(image);
  const LevelTable stretch = StretchBetweenTails(image, tables);
  for (LevelTable& table : tables) table = Compose(table, stretch);

  cv::Mat yCrCb(image.size(), image.type());
  ApplyChannelTables(image, tables);
  cv::cvtColor(image, yCrCb, cv::COLOR_RGB2YCrCb);
  LiftLuma(yCrCb);
  cv::cvtColor(yCrCb, image, cv::COLOR_YCrCb2RGB);
  return true;
}

cv::Mat EnhancePageContrast(const cv::Mat& image, int radius, int maxGain) {
  if (!AcceptColour(image)) return {};
  if (radius < 1 || radius > std::min(image.rows, image.cols) / 2) {
    Report(kNoStatistics);
    return {};
  }
  cv::Mat lab;
  cv::cvtColor(image, lab, cv::COLOR_RGB2Lab);
  AmplifyLightness(lab, radius, maxGain);
  cv::Mat enhanced;
  cv::cvtColor(lab, enhanced, cv::COLOR_Lab2RGB);
  return enhanced;
}

}  // namespace kcv
