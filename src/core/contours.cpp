#include "core/contours.h"

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {

int MinRectArea(const Contour& contour) {
  const cv::Size2d size = MinAreaRect(contour).size;
  return TruncToInt(size.area());
}

std::optional<Contour> LargestContour(const std::vector<Contour>& contours) {
  const Contour* largest = nullptr;
  int largestArea = 0;
  for (const Contour& contour : contours) {
    // The upright box is never the smaller one, and far cheaper: it rules out nearly all of a page's letters.
    if (cv::boundingRect(contour).area() <= largestArea) continue;
    const int area = MinRectArea(contour);
    if (area > largestArea) {
      largest = &contour;
      largestArea = area;
    }
  }
  if (largest == nullptr) return std::nullopt;
  return *largest;
}

std::optional<Contour> LargestOuterContour(const cv::Mat& mask) { return LargestContour(FindContours(mask)); }

void FillContour(cv::Mat& image, const Contour& contour, const cv::Scalar& colour) {
  if (!contour.empty()) cv::drawContours(image, std::vector{cv::Mat(contour)}, 0, colour, cv::FILLED);
}

void FillContourLessHoles(cv::Mat& image, const ContourTree& tree, std::size_t index, const cv::Scalar& colour) {
  constexpr int kHoleLevel = 1;  // Drawn with the contour, its holes are left out of the fill.
  cv::drawContours(image, tree.contours, static_cast<int>(index), colour, cv::FILLED, cv::LINE_8, tree.links,
                   kHoleLevel);
}

cv::Mat ContourMask(const Contour& contour, cv::Size size) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  FillContour(mask, contour, 255);
  return mask;
}

}  // namespace kcv
