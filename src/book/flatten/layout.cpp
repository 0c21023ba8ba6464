// A photo of one page shows the facing page at one side and the dark mat at the other, so the lighter side is that of
// the gutter. A spread has the mat at both.
#include "book/flatten/layout.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"

namespace kcv {
namespace {

// The strips that are compared lie between these distances from each side.
constexpr int kStripStart = 10;
constexpr int kStripEnd = 50;

// Over the middle half of the rows.
double StripBrightness(const cv::Mat& photo, int left) {
  const int quarter = photo.rows / 4;
  const cv::Rect strip(left, quarter, kStripEnd - kStripStart, 2 * quarter);
  return cv::sum(AsGray(photo(strip), GrayWeights::kSwapped))[0] / strip.area();
}

}  // namespace

PageLayout JudgePageLayout(const cv::Mat& photo) {
  constexpr double kAlike = 30;
  constexpr double kDark = 80;
  if (photo.cols < kStripEnd || photo.rows < 4) return PageLayout::kAsPhotographed;
  const double left = StripBrightness(photo, kStripStart);
  const double right = StripBrightness(photo, photo.cols - kStripEnd);
  if (std::abs(left - right) < kAlike && std::max(left, right) < kDark) return PageLayout::kSpread;
  return right >= left ? PageLayout::kMirrored : PageLayout::kAsPhotographed;
}

}  // namespace kcv
