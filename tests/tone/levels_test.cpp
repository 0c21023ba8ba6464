/*
 * Checks tone curves by reading them back from a ramp. The first row of the test picture holds
 * each gray level at the column of that number, so a column of the result tells what its level
 * became. The stripes below that row shape the histogram, which steers the curves that are
 * measured from the picture. Whole-picture and address comparisons then tell whether a call
 * changed its argument, copied it or shared its pixels.
 */
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include <kcv/tone.h>

#include "ops/histogram_threshold.h"
#include "support/checks.h"
#include "support/image.h"
#include "swatches.h"
#include "tone/background.h"
#include "tone/log_brightness.h"

namespace kcv::test {
namespace {

TEST(AutoLevels, StretchesEachChannelToItsOwnThreshold) {
  const cv::Mat source =
      Merged(RampOver({{60, 20}, {160, 60}}), RampOver({{90, 20}, {200, 60}}), RampOver({{140, 20}, {250, 60}}));
  const Image image(source);
  const cv::Mat result = TakePixels(kcvAdjustLevelAuto(image));
  for (int channel = 0; channel < 3; ++channel) {
    const int white = SelectHistogramThresholdMat(Plane(source, channel));
    cv::Mat expected;
    // The expected line sends 50 to 0 and the channel's white point to 255. With a white point of
    // 152 the gain would be 255 / 102 = 2.5, and level 90 would become 100.
    Plane(source, channel).convertTo(expected, CV_8U, 255.0 / (white - 50), -50 * 255.0 / (white - 50));
    EXPECT_TRUE(SamePixels(Plane(result, channel), expected, 1)) << channel;
  }
  EXPECT_TRUE(SamePixels(image.Pixels(), source));
}

TEST(PercentileLevels, FollowTheTwoSegments) {
  struct Case {
    const char* name;
    int dark, bright, scale, shift;
    float upperBend, lowerBend;
    CurvePoints points;
  };
  const CurvePoints unchanged{{0, 0}, {60, 60}, {130, 130}, {255, 255}};
  // With 20 and 200 as dark and bright, the segments meet at 110. A scale of 51 gives 110 * 51 /
  // 255 + 10 = 32 there, while 109 keeps its 118, and a scale of 300 counts as 255. A range of 49
  // takes black as its dark end, which moves the meeting point to 50. NAN as the upper bend spares
  // only the upper levels.
  const Case cases[] = {
      {"plain",
       20,
       200,
       255,
       10,
       1,
       1,
       {{0, 10}, {10, 12}, {20, 16}, {50, 36}, {100, 102}, {109, 118}, {110, 120}, {150, 178}, {200, 255}}},
      {"bent", 20, 200, 255, 10, 1.2F, 0.8F, {{0, 8}, {20, 13}, {50, 31}, {100, 100}, {150, 194}}},
      {"scale above 255", 20, 200, 300, 10, 1, 1, {{110, 120}, {150, 178}}},
      {"scale spares the lower segment", 20, 200, 51, 10, 1, 1, {{109, 118}, {110, 32}}},
      {"range of 50, gain cut to 1.5", 50, 100, 255, 0, 1, 1, {{50, 0}, {75, 75}, {100, 150}}},
      {"range of 49 begins at black", 51, 100, 255, 0, 1, 1, {{25, 12}, {50, 50}, {100, 150}}},
      {"no scale", 20, 200, 0, 10, 1, 1, unchanged},
      {"negative shift", 20, 200, 255, -1, 1, 1, unchanged},
      {"black picture", 0, 0, 255, 10, 1, 1, unchanged},
      {"upper segment without a value", 20, 200, 255, 10, NAN, 1, {{50, 36}, {150, 150}}},
  };
  for (const Case& c : cases) {
    const Image image(RampOver({{c.dark, 30}, {c.bright, 70}}));
    const Image result(kcvAdjustLevelAutoOrda(image, c.scale, c.shift, c.upperBend, c.lowerBend));
    EXPECT_TRUE(FollowsCurve(result.Pixels(), c.points)) << c.name;
    // The call rewrites its argument as well as returning a picture: equal pixels at different
    // addresses make the result a copy, not a second handle.
    EXPECT_TRUE(SamePixels(image.Pixels(), result.Pixels())) << c.name;
    EXPECT_NE(kcvGetImageData(image), kcvGetImageData(result));
  }
}

TEST(BackgroundStep, HasItsKnownValuesAndSparesInk) {
  struct Case {
    float level;
    Steepness steepness;
    CurvePoints points;
  };
  // The step begins at nine tenths of the level: for 180 that is 162, so 161 stays and 162 jumps
  // down to 101 or 69. For 135 it is 121.5, so 121 stays.
  const Case cases[] = {
      {180, Steepness::kGentle, {{161, 161}, {162, 101}, {170, 124}, {180, 155}, {190, 186}, {200, 214}, {220, 255}}},
      {180, Steepness::kSteep, {{161, 161}, {162, 69}, {170, 102}, {180, 150}, {190, 198}, {200, 237}, {220, 255}}},
      {135, Steepness::kSteep, {{121, 121}, {150, 219}, {161, 255}}},
  };
  for (const Case& c : cases) {
    cv::Mat ramp = RampOver();
    ApplyToBackground(ramp, BuildStretchTables({c.level}, c.steepness), {c.level});
    EXPECT_TRUE(FollowsCurve(ramp, c.points)) << c.level;
  }
}

TEST(BackgroundStep, ChangesAColourPixelOnlyWhenEveryChannelIsPaper) {
  const std::vector<float> levels{100, 150, 200};
  // The steps begin at 90, 135 and 180. Green 134 misses its own by one, which keeps the whole
  // second pixel unchanged.
  cv::Mat pixels = (cv::Mat_<cv::Vec3b>(1, 2) << cv::Vec3b(100, 150, 200), cv::Vec3b(100, 134, 200));
  ApplyToBackground(pixels, BuildStretchTables(levels, Steepness::kGentle), levels);
  EXPECT_EQ(pixels.at<cv::Vec3b>(0), cv::Vec3b(83, 119, 155));
  EXPECT_EQ(pixels.at<cv::Vec3b>(1), cv::Vec3b(100, 134, 200));
}

cv::Mat Stretched(const cv::Mat& source, int mode) {
  return TakePixels(kcvImageStretch(Image(source), mode, 255, 10, 1.2F, 0.8F));
}

TEST(ContrastStretch, ChainsItsStagesInAscendingOrder) {
  const cv::Mat page = RampOver({{20, 30}, {100, 55}, {200, 15}});
  EXPECT_TRUE(FollowsCurve(Stretched(page, 1), {{0, 12}, {50, 14}, {90, 60}, {100, 100}}));
  // Each digit of the mode names a stage, and a repeated digit runs it again: 90 becomes 60, then
  // 18.
  EXPECT_TRUE(FollowsCurve(Stretched(page, 11), {{90, 18}, {100, 100}}));
  EXPECT_TRUE(FollowsCurve(Stretched(page, 4), {{0, 7}, {20, 12}, {50, 31}, {100, 99}, {150, 193}}));
  // Stage 1 runs before stage 4 although 4 is written first, so 90 becomes 60 and then 40. Level
  // 150 lies above the reach of stage 1 and gets the 193 of mode 4 alone.
  EXPECT_TRUE(FollowsCurve(Stretched(page, 41), {{90, 40}, {150, 193}}));
  EXPECT_TRUE(SamePixels(Stretched(page, 5908), page));
  EXPECT_TRUE(SamePixels(Stretched(page, 32), Stretched(page, 22)));
  EXPECT_TRUE(SamePixels(Stretched(page, -1), Stretched(page, 2244)));

  // BackgroundStep shows that a pixel exactly at the level becomes 150 on the steep curve and 155
  // on the gentle one. Finding these values here ties mode 2 to the steep curve, mode 3 to the
  // gentle one, and both to nine tenths of the threshold.
  const int level = SelectHistogramThresholdMat(page) * 9 / 10;
  EXPECT_TRUE(FollowsCurve(Stretched(page, 2), {{20, 20}, {level, 150}, {200, 255}}));
  EXPECT_TRUE(FollowsCurve(Stretched(page, 3), {{20, 20}, {level, 155}, {200, 255}}));
}

TEST(ContrastStretch, SharesAGrayImageButNotAColourOne) {
  const cv::Mat page = RampOver({{20, 30}, {200, 70}});
  const Image gray(page);
  const Image grayResult(kcvImageStretch(gray, 2, 0, 0, 1, 1));
  EXPECT_EQ(kcvGetImageData(grayResult), kcvGetImageData(gray));

  const Image colour(Merged(page, page, page));
  // The gray picture shares its pixels with its result, so by now it holds the stretched values
  // that the colour planes must match.
  EXPECT_TRUE(SamePixels(Plane(TakePixels(kcvImageStretch(colour, 2, 0, 0, 1, 1)), 2), gray.Pixels()));
  EXPECT_TRUE(SamePixels(Plane(colour.Pixels(), 2), page));
}

TEST(Curves, InPlaceAdjustmentsHaveTheirKnownValues) {
  struct Case {
    const char* name;
    bool (*adjust)(KImage*);
    CurvePoints points;
  };
  // The gamma points follow 255 * (level / 255) ^ gamma: for 64 and 0.5 that is 127.7, rounded to
  // 128.
  const Case cases[] = {
      {"gamma 2.2", [](KImage* i) { return kcvGamaCorrection(i, 2.2F); }, {{0, 0}, {64, 12}, {128, 56}, {255, 255}}},
      {"gamma 0.5", [](KImage* i) { return kcvGamaCorrection(i, 0.5F); }, {{64, 128}, {128, 181}}},
      {"contrast", [](KImage* i) { return kcvLuminanceContrast(i, 200, 90); }, {{4, 0}, {60, 110}, {140, 255}}},
      {"text", kcvTextEnhancement, {{0, 12}, {50, 14}, {90, 60}, {100, 81}, {101, 101}}},
  };
  for (const Case& c : cases) {
    const Image image(RampOver({{100, 20}, {240, 80}}));
    EXPECT_TRUE(c.adjust(image)) << c.name;
    EXPECT_TRUE(FollowsCurve(image.Pixels(), c.points)) << c.name;
    EXPECT_FALSE(c.adjust(nullptr)) << c.name;
  }
}

TEST(Curves, RefuseWhatWouldDestroyTheImage) {
  const Image image(RampOver());
  EXPECT_FALSE(kcvGamaCorrection(image, NAN));
  EXPECT_FALSE(kcvLuminanceContrast(image, NAN, 100));
  EXPECT_FALSE(kcvLuminanceContrast(nullptr, 100, 100));
  EXPECT_EQ(kcvMyCurves(image, nullptr, 0, 0, 0), nullptr);
  kcvCurvesAdjustment(image, nullptr, 0);
  EXPECT_TRUE(SamePixels(image.Pixels(), RampOver()));
}

TEST(Curves, TablesChooseTheirChannelsEachInTheirOwnWay) {
  std::array<int, 256> ints{};
  std::array<double, 256> doubles{};
  // Both entries end as 44 in a byte: 300 keeps its low eight bits, 300 - 256, and 44.9 loses its
  // fraction.
  ints[10] = 300;
  doubles[10] = 44.9;
  struct Case {
    int channel;
    cv::Vec3b byInts, byDoubles;
  };
  const Case cases[] = {{0, {44, 44, 44}, {44, 44, 44}},
                        {1, {10, 10, 44}, {10, 10, 44}},
                        {2, {10, 44, 10}, {10, 44, 10}},
                        {3, {44, 10, 10}, {44, 10, 10}},
                        {-1, {44, 44, 44}, {44, 10, 10}}};
  for (const Case& c : cases) {
    const Image image(Flat({10, 10, 10}));
    // This call has to come first and leave the image at 10. The next one works in place, and a
    // second pass would look up entry 44, which is 0.
    EXPECT_EQ(FirstPixel(TakePixels(kcvMyCurves(image, doubles.data(), 0, 0, c.channel))), c.byDoubles) << c.channel;
    kcvCurvesAdjustment(image, ints.data(), c.channel);
    EXPECT_EQ(FirstPixel(image.Pixels()), c.byInts) << c.channel;
    EXPECT_TRUE(
        SamePixels(TakePixels(kcvMyCurves(Image(FlatGray(10)), doubles.data(), 0, 0, c.channel)), FlatGray(44)));
  }
}

TEST(LogBrightness, TakesTheBrightestPixelToWhiteAndGivesGray) {
  cv::Mat dark = Flat({0, 0, 0}, {3, 1});
  dark.at<cv::Vec3b>(1) = {5, 7, 9};
  dark.at<cv::Vec3b>(2) = {63, 63, 64};
  // The middle pixel has a brightness of about 7 and the brightest about 63. Log 8 over log 64 is
  // one half, hence 127.
  const cv::Mat expected = (cv::Mat_<std::uint8_t>(1, 3) << 0, 127, 255);
  EXPECT_TRUE(SamePixels(LogBrightnessMat(dark), Merged(expected, expected, expected), 1));
  EXPECT_TRUE(SamePixels(LogBrightnessMat(FlatGray(0)), FlatGray(0)));
  EXPECT_TRUE(LogBrightnessMat({}).empty());
}

}  // namespace
}  // namespace kcv::test
