// The paper is whitened, the page binarised, and a median filter removes the noise that is left. Any outline longer
// than a speck's then earns a base score. More is added for the share of such outlines among all, and for the area of
// the small ones against that of the longest, which is often only the edge of the sheet.
#include "tone/blank_page.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/threshold.h"
#include "tone/background.h"
#include "tone/statistics.h"

namespace kcv {
namespace {

constexpr std::size_t kLongestSpeck = 10;  // In boundary points.
constexpr int kBaseScore = 30;
constexpr int kCountScore = 30;
constexpr int kAreaScore = 40;

// A measure earns its whole score from kFullShare up, and in proportion below that. The shares are single precision and
// this is not, so a share of exactly 7 / 10 falls just short of it.
constexpr double kFullShare = 0.7;
constexpr double kScorePerShare = 1.4;

bool IsMark(const Contour& outline) { return outline.size() > kLongestSpeck; }

int CountTerm(const std::vector<Contour>& outlines) {
  constexpr int kManyMarks = 100;
  const auto marks = std::ranges::count_if(outlines, IsMark);
  const float share = static_cast<float>(marks) / outlines.size();
  if (share >= kFullShare && marks > kManyMarks) return kCountScore;
  const int score = TruncToInt(static_cast<double>(share) * kCountScore * kScorePerShare);
  return marks < kManyMarks ? score / 2 : score * 2;
}

int AreaTerm(const std::vector<Contour>& outlines) {
  constexpr int kLongestOverSmall = 10;
  constexpr double kAreaWeight = 30;
  const Contour& longest = *std::ranges::max_element(outlines, {}, &Contour::size);
  double smallArea = 0;
  for (const Contour& outline : outlines) {
    if (IsMark(outline) && outline.size() < longest.size() / kLongestOverSmall) smallArea += cv::contourArea(outline);
  }
  if (smallArea == 0) return 0;
  const auto share = static_cast<float>(smallArea / cv::contourArea(longest) * kAreaWeight);
  return share >= kFullShare ? kAreaScore : TruncToInt(static_cast<double>(share) * kAreaScore * kScorePerShare);
}

std::vector<Contour> BlankPageContours(const cv::Mat& page) {
  constexpr int kMedianSize = 5;
  cv::Mat ink;
  cv::medianBlur(~BlockAdaptiveThresholdMat(AsGray(page, GrayWeights::kSwapped)), ink, kMedianSize);
  return FindContours(ink, cv::RETR_CCOMP);
}

}  // namespace

int BlankPageScore(const std::vector<Contour>& outlines) {
  if (std::ranges::none_of(outlines, IsMark)) return 0;
  return kBaseScore + CountTerm(outlines) + AreaTerm(outlines);
}

bool BlankPageTest(const cv::Mat& page, int threshold) {
  constexpr double kLargestTested = 3'800'000;
  const auto factor = static_cast<float>(kLargestTested / page.total());
  cv::Mat working = factor < 1 ? Reduced(page, factor) : page.clone();
  BrightenBackground(working, Steepness::kSteep);
  return BlankPageScore(BlankPageContours(working)) <= threshold;
}

}  // namespace kcv
