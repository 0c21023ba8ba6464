/*
 * Turns frames into edge maps and binary masks. A frame is scaled, blurred and given a gradient
 * per channel; two such maps can then be differenced and thresholded into a mask. Blob removal has
 * two routes, filling contours when they are few and measuring pixel runs when they are many.
 * Nothing is kept between calls.
 */
#include "document/video/masks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/gradient.h"

namespace kcv {
namespace {

cv::Mat FillLargeContours(const std::vector<Contour>& contours, cv::Size size, int maxSize) {
  cv::Mat filled = cv::Mat::zeros(size, CV_8UC1);
  for (const Contour& contour : contours) {
    const Quad2f box = Corners(MinAreaRect(contour));
    if (Distance(box[0], box[1]) > maxSize || Distance(box[1], box[2]) > maxSize) FillContour(filled, contour, 255);
  }
  return filled;
}

// Each stretch of set pixels along a row, as a rectangle one pixel high.
std::vector<cv::Rect> SetRuns(const cv::Mat& mask) {
  const auto isSet = [](std::uint8_t level) { return level != 0; };
  std::vector<cv::Rect> runs;
  for (int y = 0; y < mask.rows; ++y) {
    const std::uint8_t* row = mask.ptr(y);
    const std::uint8_t* end = row + mask.cols;
    // Levels 0 5 5 0 7 give two runs, at x 1 with width 2 and at x 4 with width 1.
    for (const std::uint8_t* start = std::find_if(row, end, isSet); start != end;) {
      const std::uint8_t* stop = std::find(start, end, 0);
      runs.emplace_back(start - row, y, stop - start, 1);
      start = std::find_if(stop, end, isSet);
    }
  }
  return runs;
}

// A region counts only if it reaches beyond the mask's outermost pixels, as it must to have a contour. Measuring run by
// run is several times faster than cv::connectedComponentsWithStats.
cv::Mat KeepLargeRegions(const cv::Mat& mask, int maxSize) {
  struct Region {
    cv::Rect bounds;
    bool reachesInterior = false;
  };
  cv::Mat_<int> labels;
  // Label 0 is the background, so its entry exists but stays unused: runs hold set pixels only.
  std::vector<Region> regions(cv::connectedComponents(mask, labels));
  const std::vector<cv::Rect> runs = SetRuns(mask);
  const cv::Rect interior(1, 1, mask.cols - 2, mask.rows - 2);
  for (const cv::Rect& run : runs) {
    // Neighbours in a run are connected, so the label of its first pixel holds for the whole run.
    Region& region = regions[labels(run.tl())];
    region.bounds = region.bounds.empty() ? run : UniteRects(region.bounds, run);
    region.reachesInterior |= !(run & interior).empty();
  }

  cv::Mat kept = cv::Mat::zeros(mask.size(), CV_8UC1);
  for (const cv::Rect& run : runs) {
    const Region& region = regions[labels(run.tl())];
    // Measured from first to last pixel: a region 11 pixels wide spans 10, and is dropped when
    // maxSize is 10.
    const int span = std::max(region.bounds.width, region.bounds.height) - 1;
    if (region.reachesInterior && span > maxSize) std::fill_n(kept.ptr(run.y, run.x), run.width, 255);
  }
  return kept;
}

}  // namespace

ScaledImage ScaleFrame(const cv::Mat& frame, int longerSide) {
  // The cast keeps the fraction: 960 over 1920 must give 0.5, where integer division would give 0.
  return ScaleBy(frame, static_cast<double>(longerSide) / std::max(frame.cols, frame.rows));
}

cv::Mat SmoothFrame(const cv::Mat& frame) {
  cv::Mat smoothed;
  cv::GaussianBlur(frame, smoothed, {3, 3}, 0);
  cv::blur(smoothed, smoothed, {5, 5});
  return smoothed;
}

cv::Mat ColourEdgeMap(const cv::Mat& smoothed) { return MaxChannelGray(SobelMagnitudePerChannel(smoothed)); }

cv::Mat FrameChangeMask(const cv::Mat& a, const cv::Mat& b, int threshold) {
  cv::Mat change;
  cv::absdiff(AsGray(a), AsGray(b), change);
  // The comparison is strict, so a difference equal to the threshold stays unset.
  cv::compare(change, threshold, change, cv::CMP_GT);
  return change;
}

cv::Mat RemoveSmallBlobs(const cv::Mat& mask, int maxSize) {
  constexpr std::size_t kCrowdedContours = 300;
  // The list includes the contours of holes, so these count toward the crowded limit too.
  const std::vector<Contour> contours = FindContours(mask, cv::RETR_LIST);
  if (contours.size() >= kCrowdedContours) return KeepLargeRegions(mask, maxSize);
  return FillLargeContours(contours, mask.size(), maxSize);
}

cv::Mat ContentMask(const cv::Mat& edges) {
  constexpr int kSpeckSize = 10;
  return RemoveSmallBlobs(edges > kStrongEdge, kSpeckSize);
}

void ClearCameraStand(cv::Mat& mask) {
  constexpr double kLeft = 0.4;
  constexpr double kWidth = 0.185;
  constexpr double kHeight = 0.033;
  const cv::Rect stand(TruncToInt(kLeft * mask.cols), 0, TruncToInt(kWidth * mask.cols),
                       TruncToInt(kHeight * mask.rows));
  // On a mask of 30 rows the height truncates from 0.99 to 0, and nothing is cleared.
  if (!stand.empty()) mask(stand).setTo(0);
}

}  // namespace kcv
