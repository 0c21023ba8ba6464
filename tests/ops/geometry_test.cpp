/*
 * Checks rotation, straightening, resizing, cutting, borders and flipping. Expected pictures come
 * from simple OpenCV steps or from the centre of a bright spot, whose place after a turn follows
 * from trigonometry. Exact operations are compared pixel by pixel, while those that interpolate
 * get a tolerance. Each group also feeds in sizes, angles or coordinates that must yield a null
 * image or an empty matrix.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "ops/fixed_point_rotator.h"
#include "ops/rotation.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// Transposing and then mirroring left to right makes one clockwise quarter turn. The clone matters
// because a square image keeps its size, and the flip would then write into the caller's pixels.
cv::Mat Turned(const cv::Mat& image, int clockwiseQuarters) {
  cv::Mat turned = image.clone();
  for (int i = 0; i < clockwiseQuarters; ++i) cv::flip(turned.t(), turned, 1);
  return turned;
}

// The centroid weighted by brightness. A black picture has no mass and gives NaN, which fails the
// EXPECT_LT checks that use it.
cv::Point2d BrightCentre(const cv::Mat& gray) {
  const cv::Moments moments = cv::moments(gray);
  return {moments.m10 / moments.m00, moments.m01 / moments.m00};
}

TEST(Rotate, EveryMultipleOf90DegreesIsExact) {
  const cv::Mat pixels = RandomImage({7, 4}, 3);
  const Image image(pixels);
  for (int quarters = -5; quarters <= 5; ++quarters) {
    // Adding 8 keeps the remainder from going negative: -5 becomes 3, as five turns back equal
    // three forward.
    EXPECT_TRUE(SamePixels(TakePixels(kcvRotateImage(image, 90 * quarters)), Turned(pixels, (quarters + 8) % 4)))
        << quarters;
  }
  // Left or not, this call makes one clockwise quarter turn.
  EXPECT_TRUE(SamePixels(TakePixels(kcvRotateImageLeft(image)), Turned(pixels, 1)));
}

TEST(Rotate, OtherAnglesTurnAboutTheCentre) {
  cv::Mat spot = cv::Mat::zeros(100, 200, CV_8UC1);  // 40 pixels right of the centre.
  spot(cv::Rect(138, 48, 5, 5)) = 255;
  // The spot lies 40 pixels right of the centre, so 30 degrees move it to 40 cos 30 = 34.6 across
  // and 40 sin 30 = 20 up or down.
  const cv::Point2d turned(40 * std::sqrt(3) / 2, 20);

  const cv::Mat clockwise = TakePixels(kcvRotateImage(Image(spot), 30));
  // 200 cos 30 + 100 sin 30 = 223.2 and 200 sin 30 + 100 cos 30 = 186.6, both cut to whole pixels.
  EXPECT_EQ(clockwise.size(), cv::Size(223, 186));
  EXPECT_LT(cv::norm(BrightCentre(clockwise) - cv::Point2d(110.5 + turned.x, 93 + turned.y)), 0.1);
  // RotateEnlarge and RotateKeepSize turn counterclockwise for a positive angle, hence the minus
  // before turned.y, while the kcv functions turn clockwise.
  EXPECT_LT(cv::norm(BrightCentre(RotateEnlarge(spot, 30)) - cv::Point2d(111.5 + turned.x, 92 - turned.y)), 0.1);
  EXPECT_LT(cv::norm(BrightCentre(RotateKeepSize(spot, 30)) - cv::Point2d(100 + turned.x, 50 - turned.y)), 0.1);

  const Image image(cv::Mat(spot + 100));
  const Image second(kcvRotateImageKeepSize(image, 30));
  // The result uses the pixel buffer of the input, so the input image itself is turned.
  EXPECT_EQ(kcvGetImageData(second), kcvGetImageData(image));
  EXPECT_LT(cv::norm(BrightCentre(image.Pixels() > 150) - cv::Point2d(100 + turned.x, 50 + turned.y)), 0.5);
  EXPECT_EQ(image.Pixels().at<std::uint8_t>(0, 0), 100) << "the corners are mirrored, not black";

  EXPECT_EQ(kcvRotateImage(image, NAN), nullptr);
  EXPECT_EQ(kcvRotateImageKeepSize(image, INFINITY), nullptr);
}

TEST(FixedPointRotator, StraightensWhatLiesBetweenFourPoints) {
  for (const int channels : {1, 3}) {
    cv::Mat sheet(300, 400, CV_8UC(channels), cv::Scalar::all(0));
    sheet(cv::Rect(150, 120, 100, 40)) = cv::Scalar(200, 100, 50);
    Quad corners;
    // The same tilted rectangle as the skewed sheet: centre (200, 150), 240 by 160, turned by 10
    // degrees.
    const Quad2f exact = Corners({{200, 150}, {240, 160}, 10});
    std::ranges::copy(exact, corners.begin());

    const cv::Mat upright = FixedPointRotator(Skewed(sheet, -10, {}), 10).Rotate(corners, cv::Scalar::all(255));
    // The result is about 4 pixels smaller on each side than the corners ask for: 240 - 8 = 232
    // and 160 - 8 = 152. Stopping here on failure keeps the views below within the matrix.
    ASSERT_LE(cv::norm(cv::Point(upright.size()) - cv::Point(232, 152)), 2);
    cv::Mat first;
    cv::extractChannel(upright, first, 0);
    // The white fill would pass this threshold too, so a matching box also shows that no fill got
    // into the result.
    const cv::Rect bar = cv::boundingRect(first > 100);
    EXPECT_LE(cv::norm(bar.tl() - cv::Point(65, 44)), 2);
    EXPECT_LE(cv::norm(cv::Point(bar.size()) - cv::Point(100, 40)), 2);
    EXPECT_TRUE(SamePixels(upright(cv::Rect(80, 50, 20, 20)), sheet(cv::Rect(160, 130, 20, 20))));
  }
}

// The turn depends on the size of the canvas, not just on the pixels. Passing that size with the
// narrower source must give the same result as really widening it, and leaving it out must not.
TEST(FixedPointRotator, NeedsOnlyTheSizeOfALargerCanvas) {
  const cv::Mat source = RandomImage({101, 80}, 3);
  cv::Mat canvas(80, 304, CV_8UC3, cv::Scalar::all(255));
  source.copyTo(canvas.colRange(0, source.cols));
  const Quad corners{{{12, 10}, {92, 14}, {90, 64}, {10, 60}}};
  const cv::Mat onCanvas = FixedPointRotator(canvas, 3).Rotate(corners, 255);
  ASSERT_FALSE(onCanvas.empty());
  EXPECT_TRUE(SamePixels(FixedPointRotator(source, 3, canvas.size()).Rotate(corners, 255), onCanvas));
  EXPECT_FALSE(SamePixels(FixedPointRotator(source, 3).Rotate(corners, 255), onCanvas));
}

TEST(FixedPointRotator, FillsNearTheEdgeAndRefusesWhatDoesNotFit) {
  const FixedPointRotator rotator(cv::Mat(80, 100, CV_8UC1, cv::Scalar(7)), 0);
  const auto between = [&](int near, cv::Point far) {
    return rotator.Rotate({{{near, near}, {far.x, near}, far, {near, far.y}}}, 255);
  };
  // The corners may lie a little outside the 100 by 80 image. What has no source pixel gets the
  // fill, here a thin border around the sevens, and a far corner just one pixel further, at 104,
  // is refused.
  const cv::Mat whole = between(-5, {103, 83});
  ASSERT_EQ(whole.size(), cv::Size(99, 79));
  EXPECT_EQ(cv::boundingRect(whole == 7), cv::Rect(2, 1, 96, 76));
  EXPECT_TRUE(between(-5, {104, 83}).empty());
  EXPECT_TRUE(between(20, {20, 20}).empty());
  // The distance between these corners does not fit in an int, and the call must still return an
  // empty matrix.
  EXPECT_TRUE(between(INT_MIN, {50, INT_MAX}).empty());
}

TEST(Resize, TakesASizeOrElseAFactor) {
  const Image image(RandomImage({200, 101}, 3));
  const auto sizeOf = [&](int width, int height, float scale, int interpolation) {
    return TakePixels(kcvResize(image, width, height, scale, interpolation)).size();
  };
  // A width and height above zero win over the factor, so the 9 is ignored.
  EXPECT_EQ(sizeOf(30, 70, 9, 4), cv::Size(30, 70));
  // A zero width switches to the factor: 200 * 0.75 = 150, and 101 * 0.75 = 75.75 is rounded to
  // 76.
  EXPECT_EQ(sizeOf(0, 70, 0.75F, 0), cv::Size(150, 76));
  for (const cv::Size refused :
       {sizeOf(-30, 70, 1, 1), sizeOf(30, 70, 1, 5), sizeOf(0, 0, 0, 1), sizeOf(0, 0, NAN, 1), sizeOf(0, 0, 1e6F, 1)}) {
    EXPECT_TRUE(refused.empty());
  }
}

TEST(Cut, ClipsAtTheFarEdgesAndCopiesAllForANegativeSize) {
  const cv::Mat pixels = RandomImage({20, 10}, 3);
  const Image image(pixels);
  // The arguments are left, top, right and bottom. The right edge is clipped to 20, which leaves
  // 20 - 3 = 17 columns.
  EXPECT_TRUE(SamePixels(TakePixels(kcvCut(image, 3, 2, INT_MAX, 7)), pixels(cv::Rect(3, 2, 17, 5))));
  // A negative width copies the whole image, as with 3 - 9 here, or 20 - 21 after clipping in the
  // next call. A width of exactly zero, or a negative left edge, gives null.
  EXPECT_TRUE(SamePixels(TakePixels(kcvCut(image, 9, 2, 3, 7)), pixels));
  EXPECT_TRUE(SamePixels(TakePixels(kcvCut(image, 21, 2, 30, 7)), pixels));
  EXPECT_EQ(kcvCut(image, 20, 2, 30, 7), nullptr);
  EXPECT_EQ(kcvCut(image, -1, 2, 5, 7), nullptr);
}

TEST(MakeBorder, FillsBordersOfAnyWidthByEachType) {
  for (const cv::Size size : {cv::Size(5, 3), cv::Size(1, 2)}) {
    for (const int channels : {1, 3}) {
      const cv::Mat pixels = RandomImage(size, channels);
      for (int type = -1; type <= 5; ++type) {
        cv::Mat expected;
        // Types outside 0 to 4 are clamped to the nearest valid one. OpenCV takes top, bottom,
        // left, right, whereas kcvMakeBorder takes left, top, right, bottom. The colour 266 keeps
        // its low byte, 10.
        cv::copyMakeBorder(pixels, expected, 1, 23, 47, 2, std::clamp(type, 0, 4), cv::Scalar(30, 20, 10));
        EXPECT_TRUE(SamePixels(TakePixels(kcvMakeBorder(Image(pixels), 47, 1, 2, 23, type, 266, 20, 30)), expected))
            << size << " type " << type;
      }
    }
  }
  const Image image(RandomImage({2, 2}, 1));
  EXPECT_EQ(TakePixels(kcvMakeBorder(image, 3'000'000, 0, 0, 0, 2, 0, 0, 0)).cols, 3'000'002);
  EXPECT_EQ(kcvMakeBorder(image, 1, -1, 1, 1, 0, 0, 0, 0), nullptr);
  // The two widths together overflow an int, which must give null.
  EXPECT_EQ(kcvMakeBorder(image, INT_MAX, 1, INT_MAX, 1, 0, 0, 0, 0), nullptr);
}

TEST(FlipAndInverse, WorkInPlace) {
  const auto square = [](int a, int b, int c, int d) { return cv::Mat(cv::Matx<std::uint8_t, 2, 2>(a, b, c, d)); };
  const Image image(square(1, 2, 3, 4));
  // Each call works on the result of the one before, so the order matters. Zero swaps the rows, a
  // positive code the columns and a negative one both.
  EXPECT_TRUE(kcvFlip(image, 0) && SamePixels(image.Pixels(), square(3, 4, 1, 2)));
  EXPECT_TRUE(kcvFlip(image, 7) && SamePixels(image.Pixels(), square(4, 3, 2, 1)));
  EXPECT_TRUE(kcvFlip(image, -1) && SamePixels(image.Pixels(), square(1, 2, 3, 4)));
  EXPECT_TRUE(kcvInverse(image) && SamePixels(image.Pixels(), square(254, 253, 252, 251)));
}

}  // namespace
}  // namespace kcv::test
