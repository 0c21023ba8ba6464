// Ink of any colour is dark in its darkest channel, so text is what is darker there than its surroundings. The outlines
// of the thicker strokes are added to that, which keeps them whole where the threshold would hollow them out.
#include "ops/text_mask.h"

#include <cstdint>
#include <span>

#include <opencv2/imgproc.hpp>

#include "core/histogram.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/text_curve.h"
#include "ops/gradient.h"

namespace kcv {
namespace {

// 0 on the outlines of the strokes, 255 elsewhere. Uses up `gray`.
cv::Mat InvertedEdgeMap(cv::Mat& gray) {
  cv::blur(gray, gray, {3, 3});
  cv::dilate(gray, gray, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
  cv::Mat edges = PrintOutlines(gray);
  cv::bitwise_not(edges, edges);
  return edges;
}

LevelTable Dimmed(const LevelTable& curve, float factor) {
  return MakeLevelTable([&](int level) {
    const int nineTenths = curve[level] * 9 / 10;
    return TruncToByte(static_cast<float>(nineTenths) * factor);
  });
}

cv::Mat MapText(const cv::Mat& image, const cv::Mat& background, const LevelTable& table) {
  cv::Mat mapped = image.clone();
  const int channels = image.channels();
  for (int y = 0; y < image.rows; ++y) {
    std::uint8_t* pixel = mapped.ptr(y);
    for (const std::uint8_t isBackground : std::span(background.ptr(y), background.cols)) {
      if (isBackground == 0) {
        for (std::uint8_t& level : std::span(pixel, channels)) level = table[level];
      }
      pixel += channels;
    }
  }
  return mapped;
}

}  // namespace

cv::Mat EnhanceTextBW(const cv::Mat& image, float factor, TextOutput output) {
  constexpr int kBlockSize = 65;
  cv::Mat gray = MinChannelGray(image);
  cv::Mat background = GaussianAdaptiveThreshold(gray, kBlockSize);
  const LevelTable curve = TextEnhancementTable(gray);
  ApplyLevelTable(gray, curve);
  background &= InvertedEdgeMap(gray);

  if (output == TextOutput::kMask) return background;
  return MapText(image, background, image.channels() == 1 ? Dimmed(curve, factor) : curve);
}

}  // namespace kcv
