/*
 * Turns drawn pages by known angles, has them levelled, and measures what skew remains.
 * RemainingSkew does the measuring by trying small turns, independently of the code under test.
 * The last two tests call DominantSegmentAngle directly with made-up segments.
 */
#include <map>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/document.h>

#include "core/matrix.h"
#include "document/hough_skew.h"
#include "document/segment_skew.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// The turn, to a twentieth of a degree and up to one degree, that best lays `level` over `page`.
double RemainingSkew(const cv::Mat& page, const cv::Mat& level) {
  const auto middle = [](const cv::Mat& image) {
    return AsGray(image(cv::Rect(image.cols / 2 - 200, image.rows / 2 - 200, 400, 400)));
  };
  // The map sorts the turns by difference, so the best comes first and the worst last. The best
  // must be below half the worst, or the pages do not match at all.
  std::map<double, double> turnByDifference;
  for (int step = -20; step <= 20; ++step) {
    turnByDifference[cv::norm(Skewed(middle(level), step * 0.05), middle(page))] = step * 0.05;
  }
  const auto [difference, turn] = *turnByDifference.begin();
  EXPECT_LT(difference, turnByDifference.rbegin()->first / 2) << "No turn fits.";
  return turn;
}

TEST(AdjustSkew, LevelsAPageOfText) {
  const cv::Mat page = DrawTextPage(kA4At300Dpi / 2, {.lines = 40});
  for (const double degrees : {-10.0, -4.5, -0.6, 0.0, 1.5, 3.0, 9.7}) {
    SCOPED_TRACE(degrees);
    // Negative angles are tested in grey and the others in colour, to cover both channel counts.
    const cv::Mat skewed = Skewed(degrees < 0 ? AsGray(page) : page, degrees);
    const cv::Mat level = TakePixels(kcvAdjustSkew(Image(skewed)));
    ASSERT_EQ(level.size(), page.size());
    EXPECT_EQ(level.channels(), skewed.channels());
    EXPECT_NEAR(RemainingSkew(page, level), 0, 0.3);
  }
}

TEST(AdjustSkew, FollowsTheMajorityOfLinesAndIgnoresSteepOnes) {
  cv::Mat page = DrawTextPage({640, 900});
  // This single line slopes by about 12 degrees and must not outvote the level text.
  cv::line(page, {30, 20}, {600, 141}, kInk, 2);
  EXPECT_NEAR(EstimateSkewAngleByHough(page), 0, 0.2);

  page = kPaper;
  // These lines lean 28 pixels over 800, about 2 degrees from vertical. Turning the page by that
  // would be wrong, so it must stay unchanged.
  for (int x = 100; x < 600; x += 50) cv::line(page, {x, 50}, {x + 28, 850}, kInk, 2);
  EXPECT_TRUE(SamePixels(TakePixels(kcvAdjustSkew(Image(page))), page));
}

TEST(DeskewByLineSegments, LevelsARuledFormUnlessItsSkewIsSlight) {
  cv::Mat form = DrawTextPage({1000, 1400}, {.lines = 16});
  for (int y = 140; y < 1300; y += 70) cv::line(form, {80, y}, {920, y}, kInk, 4);
  const SegmentSkewOptions options{.minLength = 250, .minAngle = 1};
  for (const double degrees : {-6.0, 1.5, 9.0}) {
    EXPECT_NEAR(RemainingSkew(DeskewByLineSegments(Skewed(form, degrees), options), form), 0, 0.15) << degrees;
  }
  // The first is below minAngle, the second has no ruled lines of length 250, and the third has a
  // single pixel.
  for (const cv::Mat& unchanged : {Skewed(form, 0.7), Skewed(DrawTextPage({600, 800}), 5), RandomImage({1, 1}, 1)}) {
    EXPECT_TRUE(SamePixels(DeskewByLineSegments(unchanged, options), unchanged));
  }
}

TEST(DominantSegmentAngle, IsThatOfTheLargestGroupOfLongHorizontals) {
  const auto at = [](float y, float degrees) {
    return cv::Vec4f(0, y, 1e5F, y + 1e5F * std::tan(degrees * CV_PI / 180));
  };
  // The pair at 1 and 1.02 outnumbers the one at 3 and gives the mean. The three at 50 degrees are
  // too steep to count, while 45 still does.
  EXPECT_NEAR(DominantSegmentAngle({at(0, 3), at(500, 1), at(1000, 1.02F), at(0, 50), at(500, 50), at(999, 50)}, {}),
              1.01, 0.001);
  EXPECT_EQ(DominantSegmentAngle({{300, 300, 0, 0}}, {}), 45);
}

TEST(DominantSegmentAngle, JoinsOnlySegmentsThatLieAlongEachOther) {
  const SegmentSkewOptions options{.minLength = 105};
  const cv::Vec4f piece(150, 195, 230, 203);
  // The piece is 80.4 long, too short alone. Joined, the two run from x = 150 to 260, a length of
  // 110.6, which passes 105.
  EXPECT_NEAR(DominantSegmentAngle({piece, {140, 194, 260, 206}}, options), 5.71, 0.01);
  // Absorbed by the short piece, the long one is lost: the joined segment starts where the short one does.
  EXPECT_EQ(DominantSegmentAngle({piece, {140, 194, 250, 205}}, options), 0);
  EXPECT_NE(DominantSegmentAngle({piece, {140, 194, 250, 205}}, {.maxGap = 89, .minLength = 105}), 0);
  // These follow each other with a gap of 10 columns. Joined they would measure about 171, so the
  // 0 shows that they stay separate.
  EXPECT_EQ(DominantSegmentAngle({piece, {240, 204, 320, 212}}, options), 0);
}

}  // namespace
}  // namespace kcv::test
