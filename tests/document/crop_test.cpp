/*
 * Cuts quadrilaterals out of images with kcvCutR, kcvCutR2 and kcvKeystoneCorrection and compares
 * the results. The three differ in how they order corners, compute sizes and treat the whole
 * image, so the expected values are given per function. Tilted sheets and a distorted grid check
 * the geometry, random images the exact pixels and sizes, and impossible outlines the failures.
 */
#include <array>
#include <climits>
#include <utility>

#include <gtest/gtest.h>

#include <kcv/document.h>
#include <kcv/ops.h>

#include "core/records.h"
#include "document/tilted_sheets.h"
#include "support/checks.h"
#include "support/image.h"

namespace kcv::test {
namespace {

KRectR Box(int left, int top, int right, int bottom, float angle = 0) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, angle};
}

TEST(Crops, ShowTheSheetUprightFromWhicheverCornerItsOutlineStarts) {
  int start = 0;
  for (const auto& [sheet, photo] : TiltedSheets()) {
    SCOPED_TRACE(sheet);
    Quad corners = RoundToQuad(OutlineOf(sheet));
    // Successive sheets start at different corners, and every third outline also runs the other
    // way round, so kcvCutR2 cannot rely on either.
    std::rotate(corners.begin(), corners.begin() + ++start % 4, corners.end());
    if (start % 3 == 0) std::ranges::reverse(corners);
    const KRectR rect = ToKRectR(corners, 0);
    const Image image(photo);
    EXPECT_TRUE(ShowsUpright(TakePixels(kcvCutR2(image, &rect)), sheet));

    // The other two take the highest corners for the top.
    if (std::tan(std::abs(sheet.degrees) * CV_PI / 180) * sheet.size.width > sheet.size.height) continue;
    // Here both ends of the top edge lie above both ends of the bottom edge. A sheet of 400 x 200,
    // for example, would lose that beyond 26.6 degrees, where the tangent exceeds 200 / 400.
    EXPECT_TRUE(ShowsUpright(TakePixels(kcvCutR(image, rect)), sheet));
    EXPECT_TRUE(ShowsUpright(TakePixels(kcvKeystoneCorrection(image, rect.corner)), sheet));
  }
}

TEST(Crops, OfUprightBoxesAreExact) {
  const cv::Mat pixels = RandomImage({200, 100}, 1);
  const Image image(pixels);
  // kcvCutR takes right minus left as the width, 105 - 5 = 100, whereas kcvCutR2 below counts both
  // ends, 110 - 10 + 1 = 101.
  EXPECT_TRUE(SamePixels(TakePixels(kcvCutR(image, Box(5, 7, 105, 57))), pixels({5, 7, 100, 50})));
  EXPECT_EQ(TakePixels(kcvCutR(image, Box(0, 0, 199, 99))).size(), cv::Size(198, 98));

  // Sizes are limited to one less than the image's, 199 x 99. A negative start moves to 0 without
  // shrinking the box: -5 to 20 still gives 26. The angle of 1 keeps the full box from counting as
  // the whole image, and the extreme box would overflow if its width were computed in int.
  const std::pair<KRectR, cv::Rect> cuts[] = {
      {Box(10, 10, 110, 60), {10, 10, 101, 51}}, {Box(0, 0, 199, 99), {0, 0, 199, 99}},
      {Box(0, 0, 200, 100, 1), {0, 0, 199, 99}}, {Box(-5, -5, 20, 20), {0, 0, 26, 26}},
      {Box(0, 0, 0, 0), {0, 0, 1, 1}},           {Box(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {0, 0, 199, 99}}};
  for (const auto& [rect, expected] : cuts) {
    EXPECT_TRUE(SamePixels(TakePixels(kcvCutR2(image, &rect)), pixels(expected))) << expected;
  }
}

TEST(Crops, OfTheWholeImageShareOrCopyItsPixels) {
  const cv::Mat pixels = RandomImage({31, 21}, 3);
  const Image image(pixels);
  const KRectR whole = Box(0, 0, 31, 21);
  const Image shared(kcvCutR(image, whole));
  const Image copy(kcvCutR2(image, &whole));
  // Inverting the source in place tells the two apart: the shared crop changes with it, the copy
  // does not. Comparing with pixels needs Image to hold its own copy of them.
  ASSERT_TRUE(kcvInverse(image));
  EXPECT_TRUE(SamePixels(shared.Pixels(), ~pixels));
  EXPECT_TRUE(SamePixels(copy.Pixels(), pixels));
}

TEST(Crops, FailWhereThereIsNothingToCut) {
  const Image image(RandomImage({200, 100}, 3));
  // After the outlines that miss the image come one whose corners lie on a single line, one with
  // sides of about 70711 pixels, and one whose coordinate differences do not fit an int.
  const KRectR impossible[] = {
      Box(300, 10, 350, 60),
      Box(-90, -90, -40, -40),
      {{{-60, 20}, {20, -60}, {0, -80}, {-80, 0}}},  // Only its bounding box meets the image.
      {{{10, 10}, {20, 20}, {30, 30}, {50, 50}}},
      {{{0, -50000}, {50000, 0}, {0, 50000}, {-50000, 0}}},
      {{{0, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, 0}}},
  };
  for (const KRectR& rect : impossible) {
    SCOPED_TRACE(&rect - impossible);
    EXPECT_FALSE(Image(kcvCutR(image, rect)));
    EXPECT_FALSE(Image(kcvCutR2(image, &rect)));
    EXPECT_FALSE(Image(kcvKeystoneCorrection(image, rect.corner)));
  }
  EXPECT_FALSE(Image(kcvCutR(image, Box(10, 10, 90, 11))));
  // Three of these corners lie on one line, so no perspective mapping exists.
  const KPoint triangle[] = {{10, 10}, {50, 10}, {90, 10}, {50, 80}};
  EXPECT_FALSE(Image(kcvKeystoneCorrection(image, triangle)));
}

// The size comes from the enclosing rectangle of the corners taken upper left, upper right, lower left, lower right.
TEST(KeystoneCorrection, TakesItsSizeFromTheCornersInRowOrder) {
  const Image image(RandomImage({400, 320}, 3));
  // In the first case x runs from -8 to 365 and y from 21 to 297, which gives 373 x 276 without
  // adding one. Corners may lie outside the image.
  const std::pair<std::array<KPoint, 4>, cv::Size> cases[] = {
      {{{{75, 165}, {365, 297}, {246, 21}, {-8, 297}}}, {373, 276}},
      {{{{151, 210}, {378, -6}, {378, 304}, {106, 295}}}, {272, 310}},
  };
  for (const auto& [corners, size] : cases) {
    EXPECT_EQ(TakePixels(kcvKeystoneCorrection(image, corners.data())).size(), size);
  }
}

TEST(KeystoneCorrection, MakesARuledGridSquare) {
  const auto grid = [](cv::Size size) {
    cv::Mat cells(6, 8, CV_8UC1);
    // The checkerboard adds 150 to every other cell, and i * 2 makes each cell unique, so a turned
    // or mirrored result fails. The largest value is 242, which fits a byte.
    for (int i = 0; i < 48; ++i) cells.data[i] = (i / 8 + i % 8) % 2 * 150 + i * 2;
    cv::resize(cells, cells, size, 0, 0, cv::INTER_NEAREST);
    return cells;
  };
  cv::Mat photo = cv::Mat::zeros(400, 500, CV_8UC1);
  LayPicture(photo, grid({800, 600}), {{{110, 40}, {390, 40}, {450, 340}, {50, 340}}});
  // The corners are deliberately out of order; the function has to sort them itself.
  const KPoint corners[] = {{450, 340}, {110, 40}, {50, 340}, {390, 40}};
  const cv::Mat square = TakePixels(kcvKeystoneCorrection(Image(photo), corners));
  KeepPicture("square", square);
  ASSERT_EQ(square.size(), cv::Size(400, 300));
  EXPECT_LT(cv::norm(square, grid(square.size()), cv::NORM_L1) / square.total(), 5);
}

}  // namespace
}  // namespace kcv::test
