#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/guard.h"
#include "core/opencv_conventions.h"
#include "ops/threshold.h"

using namespace kcv;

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
