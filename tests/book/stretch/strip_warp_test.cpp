#include "book/stretch/strip_warp.h"

#include <cmath>

#include <gtest/gtest.h>

#include "book/stretch/cleaning.h"
#include "book/stretch/page_grid.h"
#include "support/checks.h"

namespace kcv::test {
namespace {

// Leftwards from `start`, bulging upwards in the middle.
LandmarkCurve Arc(cv::Point2f start, float width, int points, float bulge = 0) {
  LandmarkCurve arc;
  for (int i = 0; i < points; ++i) {
    const double along = i / (points - 1.0);
    arc.emplace_back(start.x - width * along, start.y - bulge * std::sin(along * CV_PI));
  }
  return arc;
}

// Leftwards from column 630, a point every 0.7 pixels: an edge found at 1000 working rows in a photograph of 700.
LandmarkCurve Level(float y, int points) {
  LandmarkCurve level;
  for (int i = 0; i < points; ++i) level.emplace_back(630 - 0.7 * i, y);
  return level;
}

// Leftwards from column 1200, rising and falling by 3 rows over every 2 columns.
LandmarkCurve Zigzag(float y) {
  LandmarkCurve zigzag;
  for (int i = 0; i <= 500; ++i) zigzag.emplace_back(1200 - 2 * i, y + 3 * (i % 2));
  return zigzag;
}

TEST(LandmarkCleaning, PairsPointsInProportionOrFallsBackToLevelLines) {
  const auto clean = [](int lowerWidth, float bulge) {
    return CleanLandmarkCurves({Arc({1200, 100}, 1000, 1001, bulge), Arc({1200, 1600}, lowerWidth, lowerWidth + 1)});
  };
  const Landmarks page = clean(1100, 95);
  ASSERT_EQ(page.upper.size(), 36);
  ASSERT_EQ(page.lower.size(), 36);
  for (int i = 0; i < 36; ++i) EXPECT_NEAR(1200 - page.lower[i].x, 1.1 * (1200 - page.upper[i].x), 1.1);
  EXPECT_LT(page.upper[0].x - page.upper[1].x, 0.85 * (page.upper[17].x - page.upper[18].x)) << "slopes are longer";

  EXPECT_EQ(clean(1150, 0), (Landmarks{{{1200, 100}, {50, 100}}, {{1200, 1600}, {50, 1600}}}));
  EXPECT_EQ(clean(1000, 105), (Landmarks{{{1200, 100}, {200, 100}}, {{1200, 1600}, {200, 1600}}}));
}

TEST(LandmarkCleaning, PairsEachSampleWithTheFirstLowerPointBeyondItsShare) {
  // On edges of the same columns every share falls on a lower point, so each partner is the point after it.
  const Landmarks even = CleanLandmarkCurves({Level(70, 601), Level(630, 601)});
  ASSERT_EQ(even.lower.size(), 36);
  for (int i = 1; i < 35; ++i) EXPECT_NEAR(even.upper[i].x - even.lower[i].x, 0.7, 0.001) << i;

  // The 17th sample, at 437.5, has its share of the wider edge at 429.8, exactly on a lower point.
  const Landmarks wider = CleanLandmarkCurves({Level(70, 601), Level(630, 625)});
  ASSERT_EQ(wider.lower.size(), 36);
  EXPECT_FLOAT_EQ(wider.upper[16].x, 437.5F);
  EXPECT_FLOAT_EQ(wider.lower[16].x, 429.1F);
}

TEST(LandmarkCleaning, CountsASlopeOfOneAndAHalfAlikeInTotalAndWhileSampling) {
  // Every step slopes by 1.5, the steepest that is not yet taken for a cliff, so the samples spread over the whole
  // edge and the 35th lies near its end. So they do on the edge as a host's polyline, densified.
  const Landmarks zigzag{Zigzag(100), Zigzag(1100)};
  const struct {
    Landmarks edges;
    float column;
  } cases[] = {{zigzag, 228}, {DensifyLandmarkCurves(zigzag), 229}};
  for (const auto& [edges, column] : cases) {
    const Landmarks page = CleanLandmarkCurves(edges);
    ASSERT_EQ(page.upper.size(), 36);
    EXPECT_EQ(page.upper[34].x, column);
  }
}

TEST(LandmarkCleaning, DensifiesOnlyInTheDirectionOfTheFirstStep) {
  EXPECT_EQ(DensifyLandmarkCurves({{{10, 5}, {13, 8}}, {{10, 0}, {8, 1}, {20, 1}}}),
            (Landmarks{{{10, 5}, {11, 6}, {12, 7}}, {{10, 0}, {9, 0.5}}}));
}

TEST(PageGrid, IsStraightOnTheRowThatPassesUnderTheLens) {
  // The edges bulge in the ratio 17 : 23, which puts the lens above row 17.
  const PageGrid grid = BuildPageGrid({Arc({1200, 100}, 1000, 36, 34), Arc({1200, 1300}, 1000, 36, -46)});
  for (const auto& column : grid) EXPECT_NEAR(column[17].y, 100 + 17 * 30, 0.01);
  EXPECT_NEAR(grid[18][20].y, 100 + 20 * 30 + 6, 0.1);
}

TEST(StripWarp, SizesThePageByItsLandmarks) {
  const cv::Mat photo(1100, 1600, CV_8UC1, 200);
  const struct {
    int points;
    float width, height;
    cv::Size expected;
  } cases[] = {{2, 800, 1000, {700, 1000}},
               {2, 900, 1000, {900, 1000}},
               {5, 900, 1000, {900, 1000}},
               {36, 1480, 1000, {1400, 1000}},
               {36, 500, 1010, {665, 1000}},
               {2, 3, 1000, {}},
               {36, 900, 15, {}},
               {2, 5000, 5000, {}}};
  for (const auto& [points, width, height, expected] : cases) {
    const Landmarks page{Arc({1500, 50}, width, points), Arc({1500, 50 + height}, width, points)};
    EXPECT_EQ(WarpByLandmarkStrips(photo, page).value_or(cv::Mat()).size(), expected) << points << " over " << width;
  }
}

TEST(StripWarp, BetweenCornersIsAPlainCut) {
  cv::Mat photo(120, 120, CV_8UC1, cv::Scalar(0));
  photo(cv::Rect(10, 10, 101, 101)) = 100;
  photo(cv::Rect(10, 10, 30, 30)) = 250;
  const std::optional<cv::Mat> page = WarpByLandmarkStrips(photo, {{{110, 10}, {10, 10}}, {{110, 110}, {10, 110}}});
  ASSERT_TRUE(page);
  EXPECT_LT(DifferingFraction(*page, photo(cv::Rect(10, 10, 100, 100))), 0.01);
}

}  // namespace
}  // namespace kcv::test
