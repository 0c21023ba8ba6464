// A median filter wipes the print off the documents and the dust off the background, so that one threshold from the
// histogram separates the two. The image is padded with its own edge pixels first, which lets a document that runs off
// the picture keep its outline there.
#include "document/multi_rect.h"

#include <algorithm>
#include <cstddef>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "document/scanner_quads.h"
#include "ops/canvas.h"
#include "ops/mask.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

constexpr int kPadding = 20;
constexpr int kMedianSize = 7;
constexpr std::size_t kMostDocuments = 20;
constexpr double kImageOverSmallestDocument = 200;

float WorkingScale(int width) {
  constexpr int kSmallWidth = 640;
  constexpr int kWidestHalved = 4160;
  if (width <= kSmallWidth) return 1;
  return width <= kWidestHalved ? 0.5F : static_cast<float>(kSmallWidth) / static_cast<float>(width);
}

// A histogram has a threshold even when it shows only a bare mat, whose lighter half would then pass for a document.
bool IsBareMat(const cv::Mat& gray) {
  constexpr int kFaintestContrast = 16;
  double darkest = 0;
  double lightest = 0;
  cv::minMaxLoc(gray, &darkest, &lightest);
  return lightest <= kBrightestLid && lightest - darkest < kFaintestContrast;
}

cv::Mat DocumentMask(const cv::Mat& image) {
  cv::Mat smooth;
  cv::medianBlur(image, smooth, kMedianSize);
  const cv::Mat gray = AsGray(smooth);
  if (IsBareMat(gray)) return cv::Mat::zeros(image.size(), CV_8UC1);
  cv::Mat mask = OptimalThreshold(gray);
  MedianFilterMask(mask, kMedianSize);
  return mask;
}

// In working pixels; empty for a region that misses the padded image.
cv::Rect PaddedArea(const ScaledImage& working, const cv::Rect& region) {
  if (region.empty()) return {{}, working.image.size()};
  const cv::Point paddedOrigin = TruncToPoint(cv::Point2d(region.tl()) + cv::Point2d(kPadding, kPadding));
  return ClipRect(working.ToWorking({paddedOrigin, region.size()}), working.image.size());
}

// `box` was found in the part of the working image that starts at `origin`.
DocumentQuad ToImage(const cv::RotatedRect& box, const ScaledImage& working, cv::Point2d origin) {
  Quad corners;
  std::ranges::transform(Corners(box), corners.begin(), [&](cv::Point2d corner) {
    return working.ToSource(TruncToPoint(corner + cv::Point2d(0.5, 0.5) + origin)) - cv::Point(kPadding, kPadding);
  });
  return {corners, normalizeRectAngle(box).angle};
}

}  // namespace

std::vector<DocumentQuad> DetectMultipleRects(const cv::Mat& image, const cv::Rect& region) {
  const cv::Mat padded = MakeBorder(image, {kPadding, kPadding, kPadding, kPadding}, cv::BORDER_REPLICATE);
  const ScaledImage working = ScaleBy(padded, WorkingScale(padded.cols), cv::INTER_NEAREST);
  const cv::Rect area = PaddedArea(working, region);
  if (area.empty()) return {};

  const int areaFloor = TruncToInt((cv::Size2d(padded.size()) * working.scale).area() / kImageOverSmallestDocument);
  std::vector<DocumentQuad> documents;
  for (const Contour& contour :
       FindContours(DocumentMask(working.image)(area), cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE)) {
    if (cv::contourArea(contour) > areaFloor) documents.push_back(ToImage(MinAreaRect(contour), working, area.tl()));
    if (documents.size() == kMostDocuments) break;
  }
  return documents;
}

}  // namespace kcv
