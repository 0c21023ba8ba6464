// Skin of any shade lies in one small ellipse of the chroma plane. A finger's shadow and its nail do not, so dark
// pixels and whatever edges enclose are added, and all that does not hang on the page's border is dropped again. Print
// that touches the finger would go with it; so the margin's width is read above and below the finger, and the mask ends
// there.
#include "book/fingers/finger_masks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "book/page_pixels.h"
#include "core/histogram.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "ops/gradient.h"
#include "ops/mask.h"

namespace kcv {
namespace {

// Set at row Cr and column Cb for the chroma of skin.
cv::Mat_<std::uint8_t> SkinTable() {
  constexpr double kTilt = 43;
  const cv::Point centre(113, 155);
  const cv::Size halfAxes(23, 15);
  cv::Mat_<std::uint8_t> table(kLevels, kLevels, std::uint8_t{0});
  cv::ellipse(table, centre, halfAxes, kTilt, 0, 360, 255, cv::FILLED);
  return table;
}

cv::Mat AttachedToLeftBorder(const cv::Mat& mask) {
  constexpr int kThickness = 2;
  cv::Mat joined = mask.clone();
  DrawLine(joined, {0, 0}, {0, mask.rows - 1}, 255, kThickness);
  return GrowRegionFromSeed(joined, {0, 0}) & mask;
}

// The leftmost column of the print that runs in from the page's body between two rows.
int StartOfPrint(const cv::Mat& page, int top, int bottom) {
  constexpr int kThickness = 5;
  const int right = (page.cols - 1) / 4;
  cv::Mat print = StrongestEdgeBlob(page, {0, top}, {right, bottom});
  DrawLine(print, {right, top}, {right, bottom}, 255, kThickness);
  return FindRegionLeftmostPoint(print, {right, top}).x;
}

// The narrower of the margins above and below the finger, unless that is so narrow that it must be the border itself.
int MarginWidth(const cv::Mat& page) {
  constexpr int kRowsIntoBand = 50;
  const int lastRow = page.rows - 1;
  const int near = lastRow / 7;
  const int far = lastRow / 4 + kRowsIntoBand;
  const int above = StartOfPrint(page, near, far);
  const int below = StartOfPrint(page, lastRow - far, lastRow - near);
  return std::min(above, below) < page.cols / 15 ? std::max(above, below) : std::min(above, below);
}

}  // namespace

cv::Mat SkinColourMask(const cv::Mat& image) {
  constexpr int kBlack = 2;
  const cv::Mat_<std::uint8_t> isSkin = SkinTable();
  cv::Mat_<cv::Vec3b> yCrCb;
  cv::cvtColor(image, yCrCb, cv::COLOR_BGR2YCrCb);
  cv::Mat_<std::uint8_t> skin(image.size());
  std::transform(yCrCb.begin(), yCrCb.end(), skin.begin(),
                 [&](const cv::Vec3b& pixel) { return isSkin(pixel[1], pixel[2]); });
  return skin & (AsGray(image) > kBlack);
}

cv::Mat DarkPixelMask(const cv::Mat& image) {
  constexpr double kFractionOfMean = 0.8;
  const cv::Mat gray = AsGray(image);
  return gray < kFractionOfMean * cv::mean(gray)[0];
}

cv::Mat BuildSkinEdgeMask(const cv::Mat& page) {
  const cv::Rect band = LeftMarginBand(page.size());
  const cv::Mat margin = page(band);
  const cv::Mat suspects = DarkPixelMask(margin) | SkinColourMask(margin) | PrintOutlines(margin);
  const cv::Mat finger = AttachedToLeftBorder(FillMaskHoles(suspects));

  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  FillMaskHoles(Dilated(finger)).copyTo(mask(band));
  return mask;
}

FingerStrip BuildFingerStripMask(const cv::Mat& page, const cv::Mat& skinEdgeMask) {
  constexpr int kSoftRim = 2;
  const cv::Size softening(5, 10);
  const int reach = std::min(RightmostPixel(skinEdgeMask).x, MarginWidth(page));
  cv::Mat finger = skinEdgeMask.clone();
  finger.colRange(reach + 1, finger.cols) = 0;

  cv::Mat weights;
  cv::blur(Dilated(finger), weights, softening);
  return {weights, reach + kSoftRim};
}

cv::Point RightmostPixel(const cv::Mat& mask) {
  std::vector<cv::Point> pixels;
  cv::findNonZero(mask, pixels);
  return pixels.empty() ? cv::Point() : std::ranges::max(pixels, {}, &cv::Point::x);
}

}  // namespace kcv
