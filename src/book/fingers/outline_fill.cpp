// The outline of a page that fills the frame runs along the border, except where something darker pushes it inward.
// Each such run is taken for a finger, and its rows are painted from the left border to just beyond it in the colour
// of the paper there.
#include "book/fingers/outline_fill.h"

#include <algorithm>
#include <map>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

// For each row of a finger, the column that it reaches.
using FingerReach = std::map<int, int>;

Contour FindPageContour(const cv::Mat& page) {
  constexpr double kSigma = 2;
  cv::Mat gray = ToGrayMatrix(page, GrayWeights::kSwapped);
  cv::GaussianBlur(gray, gray, {5, 5}, kSigma);
  return LargestOuterContour(BlockAdaptiveThresholdMat(gray)).value_or(Contour());
}

// Only a run that comes back to the border counts.
std::vector<Contour> FingerRuns(const Contour& outline, cv::Size size) {
  constexpr int kBorder = 10;
  constexpr std::size_t kLongestNick = 20;
  const cv::Rect inside = RectFromEdges(kBorder, kBorder, size.width - kBorder + 1, size.height - kBorder + 1);
  std::vector<Contour> runs;
  Contour run;
  for (const cv::Point point : outline) {
    if (inside.contains(point)) {
      run.push_back(point);
    } else {
      if (run.size() > kLongestNick) runs.push_back(run);
      run.clear();
    }
  }
  return runs;
}

void ExtendFingerRun(FingerReach& reach, int extension, int rows) {
  const auto [top, topColumn] = *reach.begin();
  const auto [bottom, bottomColumn] = *reach.rbegin();
  for (int above = 1; above <= std::min(extension, top); ++above) reach[top - above] = topColumn;
  for (int below = 1; below < std::min(extension, rows - 1 - bottom); ++below) reach[bottom + below] = bottomColumn;
}

// The mean of the paper just right of the finger.
cv::Vec3f AverageRunColour(const cv::Mat& page, const FingerReach& reach) {
  constexpr int kFirstSample = 3;
  constexpr int kSamples = 10;
  cv::Scalar sum;
  double count = 0;
  for (const auto& [row, column] : reach) {
    const cv::Rect samples = ClipRect({column + kFirstSample, row, kSamples, 1}, page.size());
    sum += cv::sum(page(samples));
    count += samples.width;
  }
  return cv::Vec3d(sum[0] / count, sum[1] / count, sum[2] / count);
}

void FillFingerRun(cv::Mat& page, const Contour& run, int extension) {
  constexpr int kOverlap = 10;
  constexpr double kRedShare = 0.9;  // Paper beside a finger is tinged red by it.
  FingerReach reach;
  for (const cv::Point point : run) reach[point.y] = std::max(reach[point.y], point.x);
  ExtendFingerRun(reach, extension, page.rows);
  const cv::Vec3f paper = AverageRunColour(page, reach);
  const cv::Vec3b paint(TruncToByte(paper[0]), TruncToByte(paper[1]), TruncToByte(kRedShare * paper[2]));
  for (const auto& [row, column] : reach) {
    std::fill_n(page.ptr<cv::Vec3b>(row), std::min(column + kOverlap + 1, page.cols), paint);
  }
}

}  // namespace

cv::Mat fillFinger(const cv::Mat& page, int extension) {
  if (page.channels() != 3) return {};
  cv::Mat painted = page.clone();
  for (const Contour& run : FingerRuns(FindPageContour(page), page.size())) FillFingerRun(painted, run, extension);
  return painted;
}

}  // namespace kcv
