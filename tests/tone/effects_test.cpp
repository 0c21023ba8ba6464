/*
 * Tests the numbered picture effects, the halftone patterns and two filters, using images small
 * enough to predict. WithEffect and Halftoned wrap a matrix, make the call and hand back the
 * pixels, for tests that need just the result. Tests about sharing or changing the input keep the
 * Image themselves. Random effects are held to bounds instead of exact pixels.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/tone.h>

#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "swatches.h"

namespace kcv::test {
namespace {

cv::Mat WithEffect(const cv::Mat& source, int effect) { return TakePixels(kcvPSEffect(Image(source), effect)); }

TEST(Effects, HaveTheirChannelsAndOnlyTheNegativeTouchesItsInput) {
  constexpr int kAsInput = 0;
  // Indexed by the effect's number, from 0 to 11. A zero stands for as many channels as the input
  // has.
  constexpr int kChannels[] = {kAsInput, 1, 1, 3, 3, 3, kAsInput, 3, 3, kAsInput, kAsInput, kAsInput};
  for (const int channels : {1, 3}) {
    const cv::Mat source = RandomImage({41, 33}, channels);
    for (int effect = 0; effect <= 11; ++effect) {
      SCOPED_TRACE(effect);
      const Image image(source);
      const Image result(kcvPSEffect(image, effect));
      ASSERT_EQ(result.Pixels().size(), source.size());
      EXPECT_EQ(result->channels, kChannels[effect] == kAsInput ? channels : kChannels[effect]);
      // Effects 0, 10 and 11 hand back the input's own pixels, yet of these only 10 changes them,
      // to their complement.
      EXPECT_EQ(kcvGetImageData(result) == kcvGetImageData(image), effect == 0 || effect >= 10);
      EXPECT_TRUE(SamePixels(image.Pixels(), effect == 10 ? ~source : source));
    }
  }
}

TEST(Effects, TintFlatColours) {
  EXPECT_TRUE(SamePixels(WithEffect(Flat({255, 0, 0}), 1), FlatGray(29)));
  EXPECT_TRUE(SamePixels(WithEffect(Flat({51, 51, 51}), 5), Flat({243, 243, 243})));

  struct Case {
    int effect;
    cv::Vec3b source, expected;
  };
  // Effect 7 pours three times the luma into blue, then green, then red. Gray 128 gives 384, which
  // fills blue with 255 and leaves 129 for green. For {245, 110, 0} the luma is 92.5, so 277.5
  // leaves 22.5 for green, rounded to 23.
  const Case cases[] = {
      {4, {50, 100, 200}, {115, 146, 165}},
      // The new blue's share of red and green is 125.5, rounded to 126 before the share of blue is added.
      {4, {0, 234, 2}, {126, 161, 181}},
      {4, {4, 234, 2}, {127, 162, 182}},
      {4, {255, 255, 255}, {239, 255, 255}},
      {7, {128, 128, 128}, {255, 129, 0}},
      // The luma 81.5 as a fraction of 255, tripled and scaled back in single precision.
      {7, {200, 100, 0}, {245, 0, 0}},
      {7, {245, 110, 0}, {255, 23, 0}},
      {7, {255, 255, 255}, {255, 255, 255}},
      {7, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstPixel(WithEffect(Flat(c.source), c.effect)), c.expected) << c.effect << c.source;
  }
}

TEST(Effects, SpreadASingleDot) {
  cv::Mat dot = FlatGray(0, {21, 21});
  dot.at<std::uint8_t>(10, 10) = 200;

  cv::Mat edges = FlatGray(0, dot.size());
  // The dot itself goes dark and its eight neighbours light up, those beside it clipped at 255.
  cv::Mat(cv::Matx<std::uint8_t, 3, 3>(200, 255, 200, 255, 0, 255, 200, 255, 200)).copyTo(edges({9, 9, 3, 3}));
  EXPECT_TRUE(SamePixels(WithEffect(dot, 6), edges));

  cv::Mat shaken = FlatGray(0, dot.size());
  // Each pixel five away from the dot, across or down, gets a quarter of its 200.
  for (const cv::Point at : {cv::Point(5, 10), {15, 10}, {10, 5}, {10, 15}}) shaken.at<std::uint8_t>(at) = 50;
  // A value on the last row has to stay as it is, and must not add to the 50 five rows above it.
  dot.at<std::uint8_t>(20, 10) = shaken.at<std::uint8_t>(20, 10) = 80;
  EXPECT_TRUE(SamePixels(WithEffect(dot, 9), shaken));
  EXPECT_TRUE(WithEffect(dot.rowRange(0, 5), 9).empty());
}

TEST(Effects, RandomOnesTakeTheirColoursFromNearby) {
  const cv::Mat x = cv::repeat(RampOver().colRange(0, 100), 100, 1);
  // Blue and red hold the column and green the row, so a pixel's colour tells where it was taken
  // from, and a limit on the colour difference is a limit on the distance.
  const cv::Mat positions = Merged(x, x.t(), x);
  for (const auto& [effect, reach] : {std::pair(3, 5), {8, 17}}) {
    const cv::Mat result = WithEffect(positions, effect);
    EXPECT_TRUE(SamePixels(result, positions, reach)) << effect;
    EXPECT_GT(DifferingFraction(result, positions), 0.6) << effect;
    // A second run has to differ from the first, so the choice may not repeat from call to call.
    EXPECT_GT(DifferingFraction(result, WithEffect(positions, effect)), 0.1) << effect;
  }
  // At 19 rows the image is too low for effect 8 and comes back unchanged.
  EXPECT_TRUE(SamePixels(WithEffect(positions.rowRange(0, 19), 8), positions.rowRange(0, 19)));
}

TEST(Effects, ChangeRectanglesInTurnUntilOneFails) {
  const Image image(Flat({255, 0, 0}, {30, 30}));
  const KRect rects[] = {{2, 3, 10, 8}, {-5, 0, 4, 4}, {12, 12, 16, 16}};
  // The second rectangle starts outside the image and fails the call. The first stays changed and
  // the third is not reached.
  EXPECT_FALSE(kcvPSEffectEx2(image, 1, rects, 3));
  // A rectangle holds left, top, right and bottom, and is cut at the image: 20, 25, 99, 99 covers
  // 10 x 5 pixels of a 30 x 30 image.
  EXPECT_TRUE(kcvPSEffectEx(image, 10, {20, 25, 99, 99}));
  EXPECT_TRUE(kcvPSEffectEx2(image, 10, rects, -1));
  EXPECT_FALSE(kcvPSEffectEx2(image, 10, nullptr, 0));

  cv::Mat expected = Flat({255, 0, 0}, {30, 30});
  expected({2, 3, 8, 5}) = cv::Scalar::all(29);
  expected({20, 25, 10, 5}) = cv::Scalar(0, 255, 255);
  EXPECT_TRUE(SamePixels(image.Pixels(), expected));
}

cv::Mat Halftoned(const cv::Mat& source, int channel, int pattern, int edgeLevel = 0, int margin = 0) {
  return TakePixels(kcvHalftone(Image(source), channel, pattern, edgeLevel, margin));
}

TEST(Halftone, WhitensThePixelsAboveTheirThreshold) {
  struct Case {
    cv::Mat source;
    int channel, pattern, edgeLevel, margin, whiteOf64;
  };
  // The swatch is one 8 x 8 tile, so the count is the number of thresholds that the level exceeds.
  // Level 100 whitens between 22 and 30 pixels, depending on the pattern.
  const Case cases[] = {
      {FlatGray(100), 0, 0, 0, 0, 28},        {FlatGray(15), 0, 0, 0, 0, 0},
      {FlatGray(100), 0, 1, 0, 0, 25},        {FlatGray(100), 0, 2, 0, 0, 30},
      {FlatGray(100), 0, 3, 0, 0, 22},        {FlatGray(100), 0, 5, 0, 0, 28},
      {Flat({100, 0, 0}), 0, 4, 0, 0, 22},    {Flat({0, 0, 255}), 7, 0, 0, 10, 20},
      {Flat({0, 59, 100}), 2, 0, 0, 100, 64}, {Flat({0, 90, 100}), 2, 0, 0, 10, 28},
      {Flat({0, 0, 100}), 2, 0, 1, 10, 28},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cv::countNonZero(Halftoned(c.source, c.channel, c.pattern, c.edgeLevel, c.margin)), c.whiteOf64)
        << &c - cases;
  }

  cv::Mat tile = FlatGray(0);
  tile.at<std::uint8_t>(1, 1) = tile.at<std::uint8_t>(5, 5) = tile.at<std::uint8_t>(1, 2) = 255;
  // Neither 21 nor 19 is a multiple of 8, so the tiles must start at the top left and be cut off
  // at the right and bottom.
  EXPECT_TRUE(SamePixels(Halftoned(FlatGray(22, {21, 19}), 0, 0), cv::repeat(tile, 3, 3)({0, 0, 21, 19})));
}

TEST(Halftone, PaintsEdgesUnlessTheirColourDropsOut) {
  cv::Mat gray = FlatGray(255);
  gray.colRange(0, 4) = 0;
  cv::Mat expected = gray.clone();
  // The edge is painted on the white side of the step, in column 4, and leaves out the first and
  // last rows.
  expected({4, 1, 1, 6}) = 0;
  EXPECT_TRUE(SamePixels(Halftoned(gray, 0, 0, 1), expected));
  EXPECT_TRUE(SamePixels(Halftoned(Merged(gray, gray, gray), 3, 0, 1), expected));

  const cv::Mat red = Merged(FlatGray(0), FlatGray(0), gray);
  EXPECT_TRUE(SamePixels(Halftoned(red, 2, 0, 1), expected));
  // With a margin of 10 the red half counts as dropped colour, so its border with black is no
  // longer painted.
  EXPECT_TRUE(SamePixels(Halftoned(red, 2, 0, 1, 10), gray));
}

TEST(Halftone, ErrorDiffusionKeepsTheMeanTone) {
  for (const int level : {40, 128, 200}) {
    const cv::Mat dots = Halftoned(FlatGray(level, {100, 100}), 0, 4);
    EXPECT_NEAR(cv::mean(dots)[0], level, 4);
    // No error has been carried to the first pixel yet, so it shows the bare threshold: 128 itself
    // stays black.
    EXPECT_EQ(dots.at<std::uint8_t>(0, 0), level > 128 ? 255 : 0);
  }
}

TEST(Filters, UnsharpOvershootsAtAStep) {
  cv::Mat step = FlatGray(150, {40, 1});
  step.colRange(0, 20) = 100;
  const Image image(step);
  const cv::Mat_<std::uint8_t> sharp = TakePixels(kcvUnsharp(image, 2, 150, 0));
  // A mean over two columns to each side is 120 at column 19 and 130 at column 20. Each pixel
  // moves away from it by 150 percent of the difference, so 100 falls by 30 and 150 rises by 30.
  EXPECT_EQ(cv::Vec4i(sharp(0), sharp(19), sharp(20), sharp(39)), cv::Vec4i(100, 70, 180, 150));
  EXPECT_TRUE(SamePixels(TakePixels(kcvUnsharp(image, 0, 150, 0)), step));
  for (const float radius : {-1.0F, 1e6F, NAN}) EXPECT_EQ(kcvUnsharp(image, radius, 150, 0), nullptr);
}

TEST(Filters, DescreenMeltsADotScreen) {
  const cv::Mat dots = cv::repeat(cv::Mat(cv::Matx<std::uint8_t, 2, 2>(0, 200, 200, 0)), 10, 10);
  const Image image(Merged(dots, dots / 2, dots / 4));
  EXPECT_TRUE(kcvDeScreen(image));
  // The checkerboard of 0 and 200 averages to 100, and the halved and quartered planes to 50 and
  // 25.
  EXPECT_TRUE(SamePixels(image.Pixels(), Flat({100, 50, 25}, dots.size())));
  EXPECT_FALSE(kcvDeScreen(Image(dots)));
}

}  // namespace
}  // namespace kcv::test
