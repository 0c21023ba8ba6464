/*
 * Tests the colour adjustments of the library, mostly on flat swatches whose result can be worked
 * out by hand. Tables of cases sit on both sides of a limit, and a case's index or colour is
 * printed when it fails. Some calls return a new image and others change their input, so the tests
 * read either the returned image or the one passed in. The last test checks the page contrast
 * against a direct calculation for each pixel.
 */
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/tone.h>

#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "swatches.h"
#include "tone/adaptive_contrast.h"

namespace kcv::test {
namespace {

cv::Mat Converted(const cv::Mat& image, cv::ColorConversionCodes code) {
  cv::Mat converted;
  cv::cvtColor(image, converted, code);
  return converted;
}

cv::Mat FlatHls(int degrees, int lightness = 128, int saturation = 160) {
  // OpenCV stores an 8-bit hue in steps of two degrees, so 300 degrees becomes 150. Odd degrees
  // lose their half step.
  return Converted(Flat(cv::Vec3i(degrees / 2, lightness, saturation)), cv::COLOR_HLS2BGR);
}

TEST(HueSaturation, ShiftsItsRangeOfColours) {
  struct Case {
    int degrees;  // Of a pixel with lightness 128 and saturation 160.
    int channel, hue, saturation, lightness;
    cv::Vec3i expected;  // Degrees, lightness, saturation.
  };
  // A hue of 180 means no shift, and 100 leaves saturation and lightness alone. With hue 300 the
  // shift is 120 degrees, so 300 becomes 420, which is 60. In channel 1 a shift of 40 moves 350
  // fully to 30, but 330 and 30 near the ends of the range move by just 20, and 100 stays put.
  const Case cases[] = {
      {300, 0, 300, 100, 100, {60, 128, 160}},  {20, 0, 120, 100, 100, {320, 128, 160}},
      {350, 1, 220, 100, 100, {30, 128, 160}},  {330, 1, 220, 100, 100, {350, 128, 160}},
      {30, 1, 220, 100, 100, {50, 128, 160}},   {100, 1, 220, 100, 100, {100, 128, 160}},
      {180, 4, 220, 100, 100, {220, 128, 160}}, {240, 5, 220, 100, 100, {280, 128, 160}},
      {300, 6, 220, 100, 100, {340, 128, 160}}, {120, 0, 180, 0, 100, {120, 128, 0}},
      {120, 0, 180, 999, 100, {120, 146, 255}}, {120, 0, 180, 50, 50, {120, 64, 40}},
      {120, 0, 180, 50, 150, {120, 191, 68}},   {120, 0, 180, 100, 200, {120, 191, 136}},
      {120, 0, 180, 100, 50, {120, 64, 160}},   {120, 0, 180, 150, 50, {120, 70, 231}},
  };
  for (const Case& c : cases) {
    const cv::Mat result =
        TakePixels(kcvImgAdjust(Image(FlatHls(c.degrees)), c.channel, c.hue, c.saturation, c.lightness));
    EXPECT_TRUE(SamePixels(result, FlatHls(c.expected[0], c.expected[1], c.expected[2]), 1)) << &c - cases;
  }
}

TEST(HueSaturation, IsOnlyARoundTripWhenNeutralAndRefusesAnUnknownRange) {
  const cv::Mat source = RandomImage({700, 500}, 3);
  const Image image(source);
  // Neutral settings still pass through 8-bit HLS, whose rounding alters some pixels. The expected
  // image therefore makes the same round trip instead of being the source itself.
  EXPECT_TRUE(SamePixels(TakePixels(kcvImgAdjust(image, 0, 180, 100, 100)),
                         Converted(Converted(source, cv::COLOR_BGR2HLS), cv::COLOR_HLS2BGR), 1));
  EXPECT_TRUE(SamePixels(image.Pixels(), source));
  EXPECT_EQ(kcvImgAdjust(image, 7, 180, 100, 100), nullptr);
  EXPECT_EQ(kcvImgAdjust(image, -1, 180, 100, 100), nullptr);
  // A one-channel image comes back unchanged, even with settings that would alter a colour one.
  EXPECT_TRUE(SamePixels(TakePixels(kcvImgAdjust(Image(RampOver()), 0, 0, 0, 0)), RampOver()));
}

TEST(ColourBalance, ScalesEachChannel) {
  struct Case {
    cv::Vec3b source;
    int red, green, blue;
    cv::Vec3b expected;
  };
  // In the second, each product lies within a float's rounding of a half: 18.5, 0.5 and 9.5.
  for (const Case& c : {Case{{100, 100, 200}, 200, 50, 10, {10, 50, 255}}, {{10, 10, 5}, 190, 5, 185, {19, 1, 9}}}) {
    EXPECT_EQ(FirstPixel(TakePixels(kcvColorBlance(Image(Flat(c.source)), c.red, c.green, c.blue))), c.expected)
        << c.source;
  }
}

TEST(ColourDropout, TakesTheClearColoursOfItsBand) {
  constexpr int kKept = -1;
  struct Case {
    cv::Mat source;
    int hue, range, lift;
  };
  // The range counts to each side of the hue and leaves out its end: with 20 around 0, 342 is
  // taken at a distance of 18 and 340 is not. Hue 360 acts as 0. Lightness 30 or saturation 45 is
  // too weak a colour to be taken, and an image of five rows stays as it is.
  const Case cases[] = {
      {FlatHls(342), 0, 20, 0},
      {FlatHls(340), 0, 20, kKept},
      {FlatHls(18), 360, 20, 0},
      {FlatHls(20), 0, 20, kKept},
      {FlatHls(298), 240, 60, 0},
      {FlatHls(240, 80), 240, 100, 60},
      {FlatHls(240), 240, 1, kKept},
      {FlatHls(240, 30), 240, 60, kKept},
      {FlatHls(240, 128, 45), 240, 60, kKept},
      {FlatHls(90, 35), 180, 180, 183},
      {FlatHls(0, 35), 181, 500, 183},
      {FlatHls(180, 35), 0, 180, 183},
      {FlatHls(0).rowRange(0, 5), 0, 20, kKept},
  };
  for (const Case& c : cases) {
    const Image image(c.source);
    kcvColorDropout(image, c.hue, c.range);
    const cv::Vec3b before = FirstPixel(c.source);
    // A dropped pixel becomes a gray of its largest channel plus the lift, so darker colours rise
    // further: by 0 at lightness 128, 60 at 80 and 183 at 35.
    const cv::Vec3b gray = cv::Vec3b::all(std::max({before[0], before[1], before[2]}) + c.lift);
    EXPECT_EQ(FirstPixel(image.Pixels()), c.lift == kKept ? before : gray) << &c - cases;
  }
}

TEST(RemoveRed, NeedsAClearLeadOfRed) {
  // Colours are in BGR order and lie just on either side of the limit. On black, red 31 goes and
  // 30 stays; on 80, red 97 goes and 96 stays. A removed pixel turns white.
  const std::pair<cv::Vec3b, bool> cases[] = {{{0, 0, 31}, true},      {{0, 0, 30}, false},  {{100, 90, 112}, true},
                                              {{90, 100, 111}, false}, {{80, 80, 97}, true}, {{80, 80, 96}, false}};
  for (const auto& [colour, removed] : cases) {
    const Image image(Flat(colour));
    EXPECT_TRUE(kcvRemoveRED(image));
    EXPECT_EQ(FirstPixel(image.Pixels()), removed ? cv::Vec3b::all(255) : colour) << colour;
  }
  EXPECT_FALSE(kcvRemoveRED(Image(FlatGray(90))));
}

TEST(ShadowHighlight, LiftsDarkRegionsAndLowersBrightOnesInPlace) {
  // The range of 100 to 200 gives a gain of 2.55.
  cv::Mat source = Flat({200, 210, 220}, {200, 200});
  source.colRange(0, 100) = cv::Scalar(100, 110, 120);
  struct Case {
    int shadow, highlight;
    cv::Vec3b dark, bright;
  };
  for (const Case& c : {Case{0, 0, {100, 110, 120}, {200, 210, 220}},
                        {100, 0, {140, 154, 168}, {228, 240, 251}},
                        {0, 50, {70, 80, 90}, {140, 150, 160}}}) {
    const Image image(source);
    const Image result(kcvShadowHighlight(image, c.shadow, c.highlight));
    // Equal data pointers show that the result shares the input's pixels. The two samples lie 80
    // columns from the step, well inside their halves.
    EXPECT_EQ(kcvGetImageData(result), kcvGetImageData(image));
    EXPECT_EQ(result.Pixels().at<cv::Vec3b>(100, 20), c.dark);
    EXPECT_EQ(result.Pixels().at<cv::Vec3b>(100, 180), c.bright);
  }
  EXPECT_EQ(FirstPixel(TakePixels(kcvShadowHighlight(Image(Flat({100, 100, 100}, {500, 2})), 0, 50))),
            cv::Vec3b::all(70));
}

TEST(ColourEnhance, StretchesTwiceBetweenTheTailsAndLiftsTheLuma) {
  struct Case {
    std::vector<Stripe> stripes;
    CurvePoints curve;
  };
  // Each stretch drops the fraction. In the first case 115 becomes 127 and then 145. In the second
  // 100 becomes 127, then 176, and the luma gain makes that 200.
  const Case cases[] = {
      // Black point 30, white point 200; the paper is then white, so the luma is not lifted.
      {{{40, 20}, {200, 80}}, {{40, 0}, {115, 145}, {200, 255}}},
      // Black point 30, white point 170. A fifth of the pixels then reach 224, so the luma gains 255 / 224: the 112
      // that 81 becomes lifts to 127.5 and rounds to the even 128.
      {{{40, 74}, {170, 15}, {114, 10}}, {{40, 0}, {81, 128}, {100, 200}, {114, 255}, {170, 255}}},
  };
  for (const Case& c : cases) {
    const cv::Mat gray = RampOver(c.stripes);
    // Three equal planes have no cast, so any change comes from the stretch and the lift, and one
    // plane is enough to check.
    const Image image(Merged(gray, gray, gray));
    ASSERT_TRUE(kcvColorEnhance(image));
    EXPECT_TRUE(FollowsCurve(Plane(image.Pixels(), 1), c.curve)) << &c - cases;
  }
}

TEST(ColourEnhance, RemovesACastFromBrightAndFromDimPaper) {
  for (const cv::Vec3b& paper : {cv::Vec3b(205, 220, 235), {120, 126, 132}}) {
    cv::Mat source = Flat(paper, {100, 100});
    // The top rows hold the paper's colour at half strength. They stay below white after the call,
    // so a cast left in them would still show: the bright paper starts them about 15 apart in blue
    // and red, the dim one 6.
    source.rowRange(0, 20) = cv::Scalar(paper) / 2;
    const Image image(source);
    ASSERT_TRUE(kcvColorEnhance(image));
    const cv::Vec3b halfTone = FirstPixel(image.Pixels());
    EXPECT_NEAR(halfTone[0], halfTone[2], 4) << paper;
    EXPECT_EQ(image.Pixels().at<cv::Vec3b>(50, 50), cv::Vec3b::all(255)) << paper;
  }
}

TEST(ColourEnhance, NeedsATwentiethOfThePixelsNeutral) {
  struct Case {
    int neutral;  // Bright pixels nearly gray, before a few purple ones on green paper.
    cv::Vec3b firstPurple;
  };
  // A twentieth is, as a float, a little more than 0.05: the cast is then corrected.
  for (const Case& c : {Case{19, {148, 57, 255}}, {20, {127, 54, 255}}}) {
    cv::Mat source = Flat({10, 200, 60}, {20, 20});
    // The one-row view shares the source's data, so pixels can be set by running index. With 400
    // pixels, a twentieth is 20 of them, which makes 19 the last count without correction.
    cv::Mat_<cv::Vec3b> pixels = source.reshape(3, 1);
    for (int i = 0; i < c.neutral; ++i) pixels(i) = {230, 210, 220};
    for (int i = c.neutral; i < c.neutral + 7; ++i) pixels(i) = {90, 40, 170};
    const Image image(source);
    ASSERT_TRUE(kcvColorEnhance(image));
    EXPECT_EQ(image.Pixels().reshape(3, 1).at<cv::Vec3b>(c.neutral), c.firstPurple) << c.neutral;
  }
}

TEST(ColourEnhance, ExplainsARefusal) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(kcvColorEnhance(Image(FlatGray(90))));
  EXPECT_FALSE(kcvColorEnhance(nullptr));
  // A window reaching 3 to each side is 6 wide and does not fit into 5 columns, so the result is
  // empty.
  EXPECT_TRUE(EnhancePageContrast(Flat({9, 9, 9}, {5, 50}), 3, 2).empty());
  // The three refusals write their messages one after another with no line break, the first two
  // being the same.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "自适应对比度增强函数读入图片有误自适应对比度增强函数读入图片有误计算图像均值与标准差过程中发生错误");
}

TEST(PageContrast, AgreesWithMeasuringEachWindowByItself) {
  // Random, noisy and flat parts side by side give windows of very different deviation, so the
  // gain is tried over its range.
  cv::Mat source = Noisy(Flat({120, 130, 140}, {40, 30}), 6);
  RandomImage({12, 30}, 3).copyTo(source.colRange(0, 12));
  source.colRange(30, 40) = cv::Scalar::all(90);

  cv::Mat_<cv::Vec3b> lab = Converted(source, cv::COLOR_RGB2Lab);
  // A single plane is a copy of its own, so the loop can overwrite lab while the windows still
  // measure the original lightness.
  const cv::Mat lightness = Plane(lab, 0);
  for (int y = 0; y < lab.rows; ++y) {
    for (int x = 0; x < lab.cols; ++x) {
      cv::Scalar mean, deviation;
      // The window starts 3 before the pixel and is pushed back inside at the borders: 34 and 24
      // are the last starts for 6 cells in 40 x 30.
      cv::meanStdDev(lightness({std::clamp(x - 3, 0, 34), std::clamp(y - 3, 0, 24), 6, 6}), mean, deviation);
      // In a flat window the deviation is 0 and the quotient infinite, which the clamp turns into
      // 2. The pixel then equals its mean, so the gain has no effect.
      const double gain = std::clamp(0.2 * cv::mean(lightness)[0] / deviation[0], 1.0, 2.0);
      lab(y, x)[0] = static_cast<int>(std::clamp((lab(y, x)[0] - mean[0]) * gain + mean[0], 0.0, 255.0));
    }
  }
  EXPECT_LT(DifferingFraction(EnhancePageContrast(source, 3, 2), Converted(lab, cv::COLOR_Lab2RGB)), 0.01);
}

}  // namespace
}  // namespace kcv::test
