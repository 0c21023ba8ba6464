/*
 * Checks how a page is laid out between curves. InterpolateCurveFamily turns an upper and a lower
 * edge into 21 curves, and StretchBetweenCurves samples the photo along the lines between
 * neighbouring curves, strip by strip. The expected pixels follow from photos whose values are
 * known at each place.
 */
#include "book/flatten/strips.h"

#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// Builds `count` points in neighbouring columns from `first` on, with the row that `row` gives for
// each.
template <class Row>
Contour Curve(int first, int count, const Row& row) {
  Contour curve;
  for (int x = first; x < first + count; ++x) curve.emplace_back(x, row(x));
  return curve;
}

Contour Level(int first, int count, int row) {
  return Curve(first, count, [&](int) { return row; });
}

cv::Mat Stretch(const cv::Mat& photo, const CurveFamily& family, PageLayout layout = PageLayout::kAsPhotographed) {
  return StretchBetweenCurves(photo, family, layout);
}

TEST(CurveFamily, FadesFromOneEdgesBendIntoTheOthers) {
  // Climbs a row for each column up to 20, stays level, and returns to 0 at column 99.
  const auto arch = [](int x) { return std::min({x, 99 - x, 20}); };
  const CurveFamily family = InterpolateCurveFamily(
      {Curve(0, 100, [&](int x) { return 100 - arch(x); }), Curve(0, 100, [&](int x) { return 500 + arch(x) / 2; })});
  ASSERT_EQ(family.size(), 21U);
  for (int number = 0; number <= 20; ++number) {
    EXPECT_EQ(family[number][0].y, 100 + 20 * number);
    // The upper edge's bend of -20 shrinks by 2 with each curve to 0 at number 10, then the lower
    // edge's bend grows by 1 up to 10.
    EXPECT_EQ(family[number][50].y - family[number][0].y, (number < 10 ? 2 : 1) * (number - 10));
  }
}

TEST(CurveFamily, PadsTheShorterEdgeAndSmoothsCliffs) {
  EXPECT_EQ(EqualisePointCounts({Level(0, 8, 0), Level(0, 6, 9)}).lower,
            (Contour{{0, 9}, {0, 9}, {1, 9}, {2, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}}));

  const Contour cliffs = Curve(0, 100, [](int x) { return x >= 10 && x < 50 ? 10 : 0; });
  const Contour curve = InterpolateCurveFamily({cliffs, Level(0, 100, 400)})[1];
  // Curve 1 keeps nine tenths of the upper edge's bend, so the step of 10 rows is still 9 at
  // column 10, while the step back at column 50 is smoothed to a single row.
  EXPECT_EQ(curve[10].y - curve[9].y, 9);
  EXPECT_EQ(curve[50].y - curve[49].y, -1);
}

TEST(Strips, BetweenLevelCurvesAreThePhotosOwnPixels) {
  for (const int channels : {1, 3}) {
    const cv::Mat photo = RandomImage({50, 40}, channels);
    const cv::Mat page = Stretch(photo, {Level(5, 30, 4), Level(5, 30, 14), Level(5, 30, 20)});
    // Strips of 10 and 6 rows with one blended row between them make 17. The photo is read one
    // column to the left of the curves and one row below them.
    ASSERT_EQ(page.size(), cv::Size(30, 17));
    EXPECT_TRUE(SamePixels(page.rowRange(0, 10), photo(cv::Rect(4, 5, 30, 10))));
    EXPECT_TRUE(SamePixels(page.rowRange(11, 17), photo(cv::Rect(4, 15, 30, 6))));
    EXPECT_TRUE(SamePixels(page.row(10), page.row(9) / 2 + page.row(11) / 2, 1));
  }
}

TEST(Strips, FollowLeaningAndLongerColumnsAndStayInside) {
  cv::Mat_<cv::Vec3b> photo(40, 25);
  photo.forEach([](cv::Vec3b& pixel, const int* at) { pixel = cv::Vec3b(10 * at[1], at[0], 0); });
  const cv::Mat_<cv::Vec3b> page =
      Stretch(photo, {{{5, 0}, {6, 0}, {-9, 36}, {30, 7}}, {{9, 8}, {6, 16}, {-9, 44}, {30, 7}}});
  // The first line runs from (5, 0) to (9, 8). Three rows down it is at (6.5, 3), which the shift
  // by one pixel turns into column 5.5 and row 4, stored as 55 and 4. The lines at -9 and 30 lie
  // outside and are held within the photo.
  EXPECT_EQ(page(3, 0), cv::Vec3b(55, 4, 0));
  EXPECT_EQ(page(6, 1), cv::Vec3b(50, 10, 0));
  EXPECT_EQ(page(7, 2), cv::Vec3b(0, 39, 0));
  EXPECT_EQ(page(0, 3), cv::Vec3b(230, 8, 0));

  const cv::Mat dot(1, 1, CV_8UC1, 77);
  EXPECT_TRUE(SamePixels(Stretch(dot, {Level(0, 1, 0), Level(0, 1, 0), Level(0, 1, 2)}), cv::Mat(3, 1, CV_8UC1, 77)));
}

TEST(Strips, AreSoftenedWhereBothCurvesStep) {
  cv::Mat photo = cv::Mat::zeros(40, 70, CV_8UC1);
  for (int x = 10; x < photo.cols; x += 10) photo.col(x) = 250;
  const auto stairs = [&](int columns) {
    const auto from = [&](int row) { return Curve(1, columns, [&](int x) { return row + (x - 1) / 10; }); };
    return Stretch(photo, {from(0), from(20)}).row(5);
  };
  const cv::Mat sharp = (cv::Mat_<std::uint8_t>(1, 3) << 0, 250, 0);
  const cv::Mat soft = (cv::Mat_<std::uint8_t>(1, 3) << 20, 50, 20);
  // With 45 columns the curves step four times and the bright column stays sharp; with 55 they
  // step five times and the first step is softened, but not the fifth.
  EXPECT_TRUE(SamePixels(stairs(45).colRange(9, 12), sharp));
  EXPECT_TRUE(SamePixels(stairs(55).colRange(9, 12), soft));
  EXPECT_TRUE(SamePixels(stairs(55).colRange(49, 52), sharp));
}

TEST(Strips, OfALargePhotoAreWidenedBesideTheGutter) {
  const CurveFamily family{Curve(0, 90, [](int x) { return std::min(x, 7) + std::max(x - 86, 0); }), Level(0, 90, 50)};
  const cv::Mat large = cv::Mat::zeros(1001, 1500, CV_8UC1);
  EXPECT_EQ(Stretch(large.rowRange(0, 1000), family).cols, 90);
  // The extra columns equal the rows that the upper curve climbs beside the gutter: 7 at its left
  // end, or 3 at its right end when mirrored. A photo of 1000 rows is not widened.
  EXPECT_EQ(Stretch(large, family).cols, 90 + 7);
  EXPECT_EQ(Stretch(large, family, PageLayout::kMirrored).cols, 90 + 3);
}

}  // namespace
}  // namespace kcv::test
