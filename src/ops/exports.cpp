#include <algorithm>

#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/guard.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/canvas.h"
#include "ops/gradient.h"
#include "ops/mask.h"
#include "ops/rotation.h"
#include "ops/threshold.h"
#include "ops/watermark.h"

using namespace kcv;

namespace {

cv::Scalar LowBytes(int first, int second, int third) { return cv::Scalar(first & 0xFF, second & 0xFF, third & 0xFF); }

Watermark ToWatermark(const char* text, const char* fontName, int fontSize, int red, int green, int blue, float alpha) {
  CV_Assert(text != nullptr);
  const cv::Vec3b colour(ClampToByte(blue), ClampToByte(green), ClampToByte(red));
  return {text, fontName == nullptr ? "" : fontName, fontSize, {colour, static_cast<std::uint8_t>(TruncToInt(alpha))}};
}

}  // namespace

KImage* kcvGrayStyle(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return ToGrayMatrix(page, GrayWeights::kSwapped); });
}

KImage* kcvThreshold(KImage* image, int threshold) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return GlobalThreshold(page, threshold); });
}

KImage* kcvOptimalThreshold(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return OptimalThreshold(page); });
}

KImage* kcvAdaptiveThreshold(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return BlockAdaptiveThresholdMat(page); });
}

KImage* kcvAdaptiveThresholdEx(KImage* image, int method, int blockSize) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return BlockAdaptiveThresholdMat(page, static_cast<ThresholdMethod>(method), blockSize);
  });
}

KImage* kcvAdaptiveThreshold2(KImage* image) {
  constexpr int kBlockSize = 65;
  return NewImageFrom(image, [](const cv::Mat& page) { return GaussianAdaptiveThreshold(AsGray(page), kBlockSize); });
}

KImage* kcvBernsenThreshold(KImage* image) {
  constexpr int kRadius = 4;
  constexpr float kTolerance = 0.2F;
  return NewImageFrom(image, [](cv::Mat& page) {
    cv::Mat blurred;
    cv::GaussianBlur(page, blurred, {3, 3}, 0);
    cv::Mat binary = BernsenThreshold(blurred, kRadius, kTolerance);
    Overwrite(page, blurred);
    return binary;
  });
}

KImage* kcvGradientAdaptiveThreshold(KImage* image) {
  constexpr float kTimesMeanGradient = 2;
  return NewImageFrom(image,
                      [](const cv::Mat& page) { return LargestBlobMask(GradientThreshold(page, kTimesMeanGradient)); });
}

KImage* kcvHistAdaptiveThreshold(KImage* image) { return NewImageFrom(image, HistogramThreshold); }

KImage* kcvRotateImage(KImage* image, float angle) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return RotateEnlarge(page, -angle); });
}

KImage* kcvRotateImageKeepSize(KImage* image, float angle) {
  return NewImageFrom(
      image, [&](cv::Mat& page) { return Overwrite(page, RotateKeepSizeMirrored(page, -angle)) ? page : cv::Mat(); });
}

KImage* kcvRotateImageLeft(KImage* image) { return kcvRotateImage(image, 90); }

KImage* kcvResize(KImage* image, int width, int height, float scale, int interpolation) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    if (width == 0 || height == 0) return ResizeByFactor(page, scale, interpolation);
    return Resize(page, {width, height}, interpolation);
  });
}

KImage* kcvCut(KImage* image, int left, int top, int right, int bottom) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return Cut(page, RectFromEdges(left, top, right, bottom)); });
}

KImage* kcvMakeBorder(KImage* image, int left, int top, int right, int bottom, int type, int r, int g, int b) {
  const auto border = static_cast<cv::BorderTypes>(std::clamp<int>(type, cv::BORDER_CONSTANT, cv::BORDER_REFLECT_101));
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return MakeBorder(page, {left, top, right, bottom}, border, LowBytes(b, g, r));
  });
}

bool kcvFillRect(KImage* image, int left, int top, int right, int bottom, int r, int g, int b, bool inside) {
  return ChangeImage(image, [&](cv::Mat& page) {
    return FillRect(page, RectFromEdges(left, top, right, bottom), inside ? RectSide::kInside : RectSide::kOutside,
                    page.channels() == 1 ? LowBytes(r, r, r) : LowBytes(b, g, r));
  });
}

bool kcvInverse(KImage* image) {
  return ChangeImage(image, [](cv::Mat& page) { cv::bitwise_not(page, page); });
}

bool kcvFlip(KImage* image, int code) {
  return ChangeImage(image, [&](cv::Mat& page) { cv::flip(page, page, code); });
}

bool kcvWaterMark(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName, bool, bool, bool,
                  float angle, float alpha, int red, int green, int blue, float anchorX, float anchorY) {
  return ReplacePixels(image, [&](const cv::Mat& page) {
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermark(page, mark, {x, y}, angle, {anchorX, anchorY});
  });
}

KImage* kcvWaterMark1(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName, bool, bool,
                      bool, float angle, float alpha, int red, int green, int blue, float anchorX, float anchorY) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermark(page, mark, {x, y}, angle, {anchorX, anchorY});
  });
}

KImage* kcvWaterMark2(KImage* image, const char* text, const char* fontName, int fontSize, int red, int green, int blue,
                      float alpha, int layout) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermarkLayout(page, mark, static_cast<WatermarkLayout>(layout));
  });
}
