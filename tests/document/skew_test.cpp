#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/document.h>

#include "document/segment_skew.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// The counter-clockwise turn that takes the middle of `level` to that of `page`, to a fiftieth of a degree.
double RemainingSkew(const cv::Mat& page, const cv::Mat& level) {
  const cv::Rect middle(level.cols / 4, level.rows / 4, level.cols / 2, level.rows / 2);
  const auto difference = [&](int step) { return cv::norm(Skewed(level(middle), step * 0.02), page(middle)); };
  int best = 0;
  for (const int stride : {16, 8, 4, 2, 1})
    best = std::ranges::min({best - stride, best, best + stride}, {}, difference);
  return cv::norm(Skewed(level(middle), best * 0.02), page(middle)) < cv::norm(level(middle), page(middle)) + 1 &&
                 difference(best) < 0.1 * cv::norm(level(middle))
             ? best * 0.02
             : 90;
}

TEST(DeskewByLineSegments, LevelsARuledFormUnlessItsSkewIsSlight) {
  cv::Mat form = DrawTextPage({1000, 1400}, {.lines = 16});
  for (int y = 140; y < 1300; y += 70) cv::line(form, {80, y}, {920, y}, kInk, 4);
  const SegmentSkewOptions options{.minLength = 250, .minAngle = 1};
  for (const double degrees : {-6.0, 1.5, 9.0}) {
    EXPECT_NEAR(RemainingSkew(DeskewByLineSegments(Skewed(form, degrees), options), form), 0, 0.15) << degrees;
  }
  for (const cv::Mat& unchanged : {Skewed(form, 0.7), Skewed(DrawTextPage({600, 800}), 5), RandomImage({1, 1}, 1)}) {
    EXPECT_TRUE(SamePixels(DeskewByLineSegments(unchanged, options), unchanged));
  }
}

TEST(DominantSegmentAngle, IsThatOfTheLargestGroupOfLongHorizontals) {
  const auto at = [](float y, float degrees) {
    return cv::Vec4f(0, y, 1e5F, y + 1e5F * std::tan(degrees * CV_PI / 180));
  };
  EXPECT_NEAR(DominantSegmentAngle({at(0, 3), at(500, 1), at(1000, 1.02F), at(0, 50), at(500, 50), at(999, 50)}, {}),
              1.01, 0.001);
  EXPECT_EQ(DominantSegmentAngle({{300, 300, 0, 0}}, {}), 45);
}

TEST(DominantSegmentAngle, JoinsOnlySegmentsThatLieAlongEachOther) {
  const SegmentSkewOptions options{.minLength = 105};
  const cv::Vec4f piece(150, 195, 230, 203);
  EXPECT_NEAR(DominantSegmentAngle({piece, {140, 194, 260, 206}}, options), 5.71, 0.01);
  // Absorbed by the short piece, the long one is lost: the joined segment starts where the short one does.
  EXPECT_EQ(DominantSegmentAngle({piece, {140, 194, 250, 205}}, options), 0);
  EXPECT_NE(DominantSegmentAngle({piece, {140, 194, 250, 205}}, {.maxGap = 89, .minLength = 105}), 0);
  EXPECT_EQ(DominantSegmentAngle({piece, {240, 204, 320, 212}}, options), 0);
}

}  // namespace
}  // namespace kcv::test
