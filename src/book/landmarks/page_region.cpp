// The page is the largest bright blob of a small copy. Its region reaches almost to the border on the gutter's side,
// because the later steps expect to see the start of the facing page, and the gutter at five sixths of the width.
#include "book/landmarks/page_region.h"

#include <algorithm>

#include "core/contours.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

// Joins the page to its neighbour across a dark gutter.
void BridgeGutter(cv::Mat& paper, PageSide side) {
  constexpr int kThickness = 5;
  const int row = paper.rows / 2;
  // In a copy 300 columns wide, the line spans columns 200 to 299 for a left page and 0 to 100 for
  // a right one.
  const int from = side == PageSide::kLeft ? 2 * paper.cols / 3 : 0;
  const int to = side == PageSide::kLeft ? paper.cols - 1 : paper.cols / 3;
  DrawLine(paper, {from, row}, {to, row}, 255, kThickness, cv::LINE_AA);
}

struct Extent {
  cv::Point least;
  cv::Point most;
};

// OpenCV rounds the first corner, while the loop truncates: a first corner at 10.7 sets both
// bounds to 11, then the least drops to 10 and the most stays 11.
Extent ExtentOf(const Quad2f& corners) {
  const cv::Point first = corners.front();
  Extent extent{first, first};
  for (const cv::Point2f corner : corners) {
    if (corner.x < extent.least.x) extent.least.x = TruncToInt(corner.x);
    if (corner.y < extent.least.y) extent.least.y = TruncToInt(corner.y);
    if (corner.x > extent.most.x) extent.most.x = TruncToInt(corner.x);
    if (corner.y > extent.most.y) extent.most.y = TruncToInt(corner.y);
  }
  return extent;
}

cv::Rect RegionAround(const Extent& page, double scale, cv::Size photo, PageSide side) {
  constexpr double kMarginBefore = 10;
  constexpr double kMarginAfter = 20;
  constexpr int kOuterPerGutterMargin = 6;
  // Positions are in the small copy, but margins are in pixels of the photograph: at scale 0.25,
  // position 100 gives a start of 390 or an end of 420.
  const auto start = [&](int at) { return std::max(TruncToInt(at / scale - kMarginBefore), 0); };
  const auto end = [&](int at, int size) { return std::min(TruncToInt(at / scale + kMarginAfter), size - 1); };

  int left = start(page.least.x);
  int right = end(page.most.x, photo.width);
  if (side == PageSide::kLeft) {
    // Replaces the end found from the blob: with `left` at 390 in a photo 2000 wide, the region
    // ends at 1999 - 65 = 1934.
    right = photo.width - 1 - left / kOuterPerGutterMargin;
  } else {
    left = (photo.width - 1 - right) / kOuterPerGutterMargin;
  }
  return RectFromEdges(left, start(page.least.y), right, end(page.most.y, photo.height));
}

}  // namespace

cv::Mat BrightPaperMask(const cv::Mat& image) {
  constexpr int kDarkestGray = 80;
  constexpr int kDarkestChannel = 75;
  cv::Mat mask = AsGray(image) > kDarkestGray;
  // Adds nearly neutral pixels just under the first limit: 78 in all three channels fails as gray
  // but passes here.
  if (image.channels() == 3) mask |= MinChannelGray(image) > kDarkestChannel;
  return mask;
}

cv::Rect DetectPageRegion(const cv::Mat& photo, PageSide side) {
  constexpr int kWorkingRows = 500;
  constexpr std::size_t kLongestSpeckOutline = 200;
  const cv::Rect whole({}, photo.size());
  const std::optional<ScaledImage> small = WorkingCopyOfHeight(photo, kWorkingRows);
  if (!small) return whole;

  cv::Mat paper = BrightPaperMask(small->image);
  BridgeGutter(paper, side);
  const std::optional<Contour> outline = LargestOuterContour(paper);
  if (!outline || outline->size() <= kLongestSpeckOutline) return whole;

  // Corners of a tilted rectangle can lie off the photo. RegionAround limits starts only from
  // below and ends only from above, so the fit still has to be checked.
  const cv::Rect region = RegionAround(ExtentOf(Corners(MinAreaRect(*outline))), small->scale, photo.size(), side);
  return FitsInside(region, photo.size()) ? region : whole;
}

std::optional<ScaledImage> NormalizeWorkingSize(const cv::Mat& image) {
  constexpr int kFewestRows = 1000;
  constexpr int kMostRows = 2000;
  if (image.rows < kFewestRows) return WorkingCopyOfHeight(image, kFewestRows);
  // Halves once at most: 3000 rows become 1500, but 5000 become 2500, so `kMostRows` does not cap
  // the result.
  return MakeWorkingCopy(image, image.rows > kMostRows ? 0.5 : 1.0);
}

}  // namespace kcv
