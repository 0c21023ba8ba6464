// The sheet is the largest region above fixed levels of brightness. That is the fastest of the detectors, and enough
// for the black mat of a document camera.
#include "document/bright_rect.h"

#include <algorithm>

#include "core/contours.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"

namespace kcv {
namespace {

constexpr int kWorkingSide = 800;

// A long, narrow image is enlarged.
ScaledImage ScaleForRectDetection(const cv::Mat& image) {
  return std::max(image.cols, image.rows) > kWorkingSide ? ScaleShorterSideTo(image, kWorkingSide) : ScaledImage{image};
}

// Coloured paper counts when one channel alone is bright enough.
cv::Mat BrightRegionMask(const cv::Mat& image) {
  constexpr int kBrightInAll = 80;
  constexpr int kBrightInGray = 90;
  constexpr int kBrightInOne = 120;
  if (image.channels() == 1) return image > kBrightInAll;
  return (MinChannelGray(image) > kBrightInAll) | (AsGray(image) > kBrightInGray) |
         (MaxChannelGray(image) > kBrightInOne);
}

// In working pixels.
bool IsLargeEnough(const Quad2f& corners) {
  constexpr int kShortestFirstSide = 50;
  constexpr int kShortestSecondSide = 40;
  return EvenDistance(corners[0], corners[1]) > kShortestFirstSide &&
         EvenDistance(corners[1], corners[2]) > kShortestSecondSide;
}

}  // namespace

std::optional<Quad> DetectRectCorners(const cv::Mat& image, const cv::Rect& area) {
  const ScaledImage working = ScaleForRectDetection(image(area));
  const std::optional<Contour> outline = LargestOuterContour(BrightRegionMask(working.image));
  if (!outline) return std::nullopt;
  const Quad2f corners = Corners(MinAreaRect(*outline));
  if (!IsLargeEnough(corners)) return std::nullopt;

  Quad inImage;
  std::ranges::transform(corners, inImage.begin(), [&](cv::Point2d corner) {
    return TruncToPoint(corner / working.scale + cv::Point2d(area.tl()));
  });
  return ClampToImage(inImage, image.size());
}

}  // namespace kcv
