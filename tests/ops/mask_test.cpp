/*
 * Checks the building blocks for binary masks: gradients, thresholds taken from them or from a
 * histogram, region growing, hole filling, levels and the median of a mask. Fast forms are held
 * against plain OpenCV calls, and region functions against small matrices whose answer can be read
 * off by eye. Growing a region and looking for its leftmost point both clear the pixels they
 * visit, so those tests restore the mask when they need the same region again.
 */
#include "ops/mask.h"

#include <cstdint>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "ops/gradient.h"
#include "ops/levels.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

using Bytes = cv::Mat_<std::uint8_t>;

// Half the sum of the absolute horizontal and vertical Sobel responses, each saturated to 8 bits
// first.
cv::Mat PlainMagnitude(const cv::Mat& gray) {
  cv::Mat dx, dy, magnitude;
  cv::Sobel(gray, dx, CV_16S, 1, 0);
  cv::Sobel(gray, dy, CV_16S, 0, 1);
  cv::convertScaleAbs(dx, dx);
  cv::convertScaleAbs(dy, dy);
  cv::addWeighted(dx, 0.5, dy, 0.5, 0, magnitude);
  return magnitude;
}

TEST(Gradient, HasNoSeamsAndIgnoresWhatLiesAroundAView) {
  const cv::Mat view = RandomImage({90, 150}, 1)(cv::Rect(5, 7, 70, 129));
  // OpenCV filters normally read the pixels around a view. The clone has none, so equality shows
  // that the view is treated as a picture of its own.
  EXPECT_TRUE(SamePixels(SobelMagnitude(view), PlainMagnitude(view.clone())));
}

TEST(Gradient, InARectangleSeesItsNeighboursAndKeepsOffTheEdges) {
  const cv::Mat gray = RandomImage({40, 30}, 1);
  const cv::Mat magnitude = PlainMagnitude(gray);
  // The mean includes the right and bottom edges, columns 1 to 38 and rows 10 to 20, but only
  // columns 1 to 37 and rows 10 to 19 are marked below. The limits -5 and 500 are pulled in to 1
  // and 38, off the edges of the 40 columns.
  const cv::Mat strong = magnitude > std::floor(1.25 * cv::mean(magnitude(cv::Rect(1, 10, 38, 11)))[0]);
  cv::Mat expected = cv::Mat::zeros(gray.size(), CV_8UC1);
  const cv::Rect marked(1, 10, 37, 10);
  strong(marked).copyTo(expected(marked));

  EXPECT_TRUE(SamePixels(GradientThresholdInRect(gray, -5, 10, 500, 20, 1.25F), expected));
  // A left edge beyond the right one marks nothing.
  EXPECT_EQ(cv::countNonZero(GradientThresholdInRect(gray, 30, 10, 20, 20, 1.25F)), 0);
}

TEST(GradientAdaptiveThreshold, KeepsTheLargestObjectAndIgnoresFaintEdges) {
  cv::Mat scene(200, 300, CV_8UC3, cv::Scalar::all(100));
  // A step of only 10 levels, which must not count as an edge.
  scene(cv::Rect(10, 10, 280, 180)).setTo(cv::Scalar::all(110));
  scene(cv::Rect(30, 30, 40, 40)).setTo(kPaper);
  scene(cv::Rect(120, 50, 120, 100)).setTo(kPaper);
  const cv::Mat mask = TakePixels(kcvGradientAdaptiveThreshold(Image(scene)));
  // The larger sheet of 120 by 100 comes back filled and one pixel wider on every side, and the
  // smaller one is dropped.
  EXPECT_EQ(cv::boundingRect(mask), cv::Rect(119, 49, 122, 102));
  EXPECT_EQ(cv::countNonZero(mask), 122 * 102);
}

TEST(HistAdaptiveThreshold, CutsAboveTheDarkPeakBetween50And70) {
  const auto thresholdOn = [](int background) {
    cv::Mat_<cv::Vec3b> scene(40, 256, cv::Vec3b::all(background));
    // The ramp in the top row holds each level once, in red alone. Levels up to the threshold turn
    // black, so 205 white pixels mean a threshold of 255 - 205 = 50. The other 39 rows make the
    // peak in the histogram.
    for (int level = 0; level < 256; ++level) scene(0, level) = cv::Vec3b(0, 0, level);
    return 255 - cv::countNonZero(TakePixels(kcvHistAdaptiveThreshold(Image(scene))).row(0));
  };
  EXPECT_EQ(thresholdOn(10), 50);
  EXPECT_NEAR(thresholdOn(48), 61, 4);
  EXPECT_EQ(thresholdOn(100), 70);
}

TEST(Regions, GrowDiagonallyAndClearWhatTheyTake) {
  const Bytes original = (Bytes(4, 5) << 0, 0, 9, 0, 1,  //
                          0, 9, 9, 0, 0,                 //
                          9, 0, 0, 0, 1,                 //
                          9, 0, 0, 1, 1);
  cv::Mat mask = original.clone();
  // The nines hang together partly by corners alone, as from (1, 1) to (0, 2), so growth needs all
  // eight neighbours.
  EXPECT_TRUE(SamePixels(GrowRegionFromSeed(mask, {2, 0}), original == 9));
  // Multiplying by the 0 or 255 of the comparison and by 1 / 255 keeps just the ones, which is the
  // mask without the region taken.
  EXPECT_TRUE(SamePixels(mask, original.mul(original == 1, 1.0 / 255)));
  EXPECT_EQ(cv::countNonZero(GrowRegionFromSeed(mask, {-1, 9})), 0);

  mask = original.clone();
  EXPECT_EQ(FindRegionLeftmostPoint(mask, {0, 2}), cv::Point(0, 3)) << "never the seed";
  // The mask need not be restored first, because the call before took another region.
  EXPECT_EQ(FindRegionLeftmostPoint(mask, {4, 0}), cv::Point(0, 0)) << "a lone pixel";
  mask = original.clone();
  EXPECT_EQ(FindRegionLeftmostPoint(mask, {2, 0}), cv::Point(0, 2)) << "the first of equals";
}

// The background spreads through the four direct neighbours only. The zero at row 1, column 1
// touches outer zeros just by its corners and is filled, while the one at column 3 is open to the
// right edge and stays.
TEST(Regions, AHoleIsWhatTheBorderReachesOnlyDiagonally) {
  const Bytes mask = (Bytes(3, 5) << 0, 1, 0, 1, 0,  //
                      1, 0, 1, 0, 0,                 //
                      0, 1, 0, 1, 0);
  Bytes filled = mask.clone();
  filled(1, 1) = 1;
  EXPECT_TRUE(SamePixels(FillMaskHoles(mask > 0), filled > 0));
}

TEST(Regions, HolesAreFilledInAStripOfAnyLength) {
  cv::Mat strip = cv::Mat::zeros(7, 200'000, CV_8UC1);
  strip(cv::Rect(150'000, 1, 5, 5)) = 255;
  // The copy has to be taken before the hole is cut, as it is the expected result.
  const cv::Mat filled = strip.clone();
  strip(cv::Rect(150'001, 2, 3, 3)) = 0;
  EXPECT_TRUE(SamePixels(FillMaskHoles(strip), filled));
  EXPECT_TRUE(SamePixels(FillMaskHoles(strip.t()), filled.t()));
}

TEST(Levels, StretchBetweenTheBlackAndTheWhitePoint) {
  const auto stretched = [](int black, int white) {
    cv::Mat levels = (Bytes(1, 5) << 0, 20, 60, 140, 255);
    ApplyLevelsToBuffer(levels, black, white);
    return std::vector<int>(levels);
  };
  // Between the points a level is scaled: (60 - 50) * 255 / (128 - 50) = 32.7 gives 33. In the
  // next case 20 * 255 / 200 = 25.5 gives 25.
  EXPECT_EQ(stretched(50, 128), (std::vector{0, 0, 33, 255, 255}));
  EXPECT_EQ(stretched(0, 200), (std::vector{0, 25, 76, 178, 255}));
  // A black point not below the white one counts as 0, so 20 becomes 20 * 255 / 100 = 51. Points
  // outside 0 to 255 are clamped, which leaves the levels unchanged in the next case.
  EXPECT_EQ(stretched(200, 100), (std::vector{0, 51, 153, 255, 255}));
  EXPECT_EQ(stretched(-9, 999), (std::vector{0, 20, 60, 140, 255}));
  EXPECT_EQ(stretched(50, 0), (std::vector{0, 0, 0, 0, 0}));
}

TEST(MaskMedian, EqualsTheGeneralOne) {
  for (const int aperture : {5, 13, 15}) {
    cv::Mat mask = RandomImage({301, 203}, 1) > 127;
    cv::Mat expected;
    // The expected mask must come first, since MedianFilterMask overwrites its input.
    cv::medianBlur(mask, expected, aperture);
    MedianFilterMask(mask, aperture);
    EXPECT_TRUE(SamePixels(mask, expected)) << aperture;
  }
}

}  // namespace
}  // namespace kcv::test
