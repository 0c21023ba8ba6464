/*
 * Checks the calls that draw text over an image. Stamped places red text by position, angle and
 * anchor, LaidOut leaves the placement to a layout number, and both return a picture whose ink box
 * InkAt compares with measured numbers. The remaining tests cover blending, the choice of font,
 * text in another code page, very wide images and input that cannot be drawn.
 */
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/matrix.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/image.h"

namespace kcv::test {
namespace {

const cv::Mat kSheet(400, 600, CV_8UC3, cv::Scalar::all(255));

// The defaults describe one plain stamp, so that a test names just the fields it changes.
struct Stamp {
  const char* text = "HHHH";
  cv::Point at{200, 100};
  int size = 40;
  const char* font = "Arial";
  float angle = 0;
  float alpha = 255;
  cv::Point2f anchor{};
};

// In red.
cv::Mat Stamped(const Stamp& stamp, const cv::Mat& sheet = kSheet) {
  // Colours are clamped rather than wrapped: 300 and -5 become 255 and 0, which makes pure red.
  return TakePixels(kcvWaterMark1(Image(sheet), stamp.text, stamp.at.x, stamp.at.y, stamp.size, stamp.font, false, true,
                                  false, stamp.angle, stamp.alpha, 300, 0, -5, stamp.anchor.x, stamp.anchor.y));
}

cv::Mat LaidOut(int size, int layout, const char* text = "HHHH") {
  return TakePixels(kcvWaterMark2(Image(kSheet), text, "Arial", size, 0, 0, 0, 255, layout));
}

// Both red and black ink fall well below 200 in gray, while the faintest smoothed edge pixels are
// left out.
cv::Rect Ink(const cv::Mat& image) { return cv::boundingRect(AsGray(image) < 200); }

// Allows 3 pixels in total for the distances of the two opposite corners.
testing::AssertionResult InkAt(const cv::Mat& image, const cv::Rect& expected) {
  const cv::Rect ink = Ink(image);
  if (cv::norm(ink.tl() - expected.tl()) + cv::norm(ink.br() - expected.br()) <= 3) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the ink is at " << ink;
}

// At 40 pixels, "HHHH" has a box of 115.5 x 44.7 with ink of 109 x 27.5 at (3, 9).

TEST(Watermark, LandsWhereAnchorAndAngleSay) {
  // The position is the corner of the text box, so the ink starts at 200 + 3 and 100 + 9.
  EXPECT_TRUE(InkAt(Stamped({}), {203, 109, 109, 27}));
  // Compared with the plain stamp, the ink moves left by 115, one box width, and up by 90, two box
  // heights.
  EXPECT_TRUE(InkAt(Stamped({.anchor = {2, 2}}), {88, 19, 109, 27}));
  EXPECT_TRUE(InkAt(Stamped({.at = {50, -1}, .anchor = {0.5F, 0.5F}}), {245, 186, 109, 27}));
  // The turn is clockwise about the given point. The box then reaches to the left of x = 200, and
  // the ink starts at 200 - 36.5 = 163.5 across and 100 + 3 down.
  EXPECT_TRUE(InkAt(Stamped({.angle = 90}), {164, 103, 27, 109}));
  // A second line adds one box height: 27.5 + 44.7 is about 72.
  EXPECT_TRUE(InkAt(Stamped({.text = "HHHH\nHHHH"}), {203, 109, 109, 72}));
}

TEST(Watermark, FollowsEachLayout) {
  EXPECT_TRUE(InkAt(LaidOut(40, 0), {3, 9, 109, 27}));
  EXPECT_TRUE(InkAt(LaidOut(40, 1), {247, 186, 109, 27}));
  EXPECT_TRUE(InkAt(LaidOut(40, 3), {491, 363, 109, 27}));
  // A size of 0 lets the call choose the size, and the ink grows from 109 to 570 of the 600
  // columns.
  EXPECT_TRUE(InkAt(LaidOut(0, 0), {17, 45, 570, 144}));
  EXPECT_TRUE(InkAt(LaidOut(0, 1), {17, 128, 570, 144}));
  EXPECT_TRUE(InkAt(LaidOut(0, 9), {6, 16, 196, 50}));
  EXPECT_TRUE(InkAt(LaidOut(40, 2), {280, 177, 68, 68}));
  EXPECT_TRUE(InkAt(LaidOut(0, 2), {158, 56, 428, 344}));
  // At four times the size, one word has ink of 4 * 109 = 436 pixels, so two words do not fit into
  // 600 and the second goes on a new line.
  EXPECT_TRUE(InkAt(LaidOut(160, 0, "HHHH HHHH"), {13, 35, 436, 289})) << "wrapped";
  KeepPicture("diagonal", LaidOut(0, 2, "机密 Secret"));
}

TEST(Watermark, IsBlendedByAlphaInPlaceOrOnACopy) {
  const cv::Point stem(205, 115);
  EXPECT_EQ(Stamped({}).at<cv::Vec3b>(stem), cv::Vec3b(0, 0, 255));
  // With alpha 128 the white below keeps 127 of 255 in blue and green, while red is 255 in both
  // ink and paper.
  EXPECT_EQ(Stamped({.alpha = 128}).at<cv::Vec3b>(stem), cv::Vec3b(127, 127, 255));
  EXPECT_TRUE(SamePixels(Stamped({.alpha = 0}), kSheet));
  // On a gray sheet, red becomes 0.114 * 255 = 29, the standard weight of blue.
  EXPECT_EQ(Stamped({}, AsGray(kSheet)).at<std::uint8_t>(stem), 29);

  const Image image(kSheet);
  // The three flags are the opposite of those in Stamped, and the pixels must still be equal.
  EXPECT_TRUE(kcvWaterMark(image, "HHHH", 200, 100, 40, "Arial", true, false, true, 0, 255, 255, 0, 0, 0, 0));
  EXPECT_TRUE(SamePixels(image.Pixels(), Stamped({})));
}

TEST(Watermark, FindsFontsByNameOrFallsBackToArial) {
  EXPECT_GT(DifferingFraction(Stamped({.font = "Liberation Serif"}), Stamped({})), 0);
  for (const char* missing : {"No Such Font", "", static_cast<const char*>(nullptr)}) {
    EXPECT_TRUE(SamePixels(Stamped({.font = missing}), Stamped({})));
  }
}

TEST(Watermark, DrawsChineseInTheHostsCodePage) {
  const cv::Rect one = Ink(Stamped({.text = "一"}));
  EXPECT_GT(one.width, 6 * one.height) << "a single stroke, not the box of a missing glyph";

  // Has to be drawn before the locale changes, as the same bytes would be read differently
  // afterwards.
  const cv::Mat fromUtf8 = Stamped({.text = "机密"});
  const ScopedLocale gbk(kGbkLocale);
  EXPECT_TRUE(SamePixels(Stamped({.text = "\xBB\xFA\xC3\xDC"}), fromUtf8));
  // A byte that is not valid in the code page must not stop the text after it from being drawn.
  EXPECT_GT(Ink(Stamped({.text = "\xFF HHHH"})).width, 109);
}

TEST(Watermark, CrossesAnImageOfAnyWidthWithoutSeams) {
  const cv::Mat strip(20, 40000, CV_8UC1, cv::Scalar(255));
  // One block character, far larger than the strip, has to cover all 40000 columns, so a gap
  // anywhere would show as a pixel other than 29.
  const cv::Mat bar = Stamped({.text = "█", .at = {20000, 10}, .size = 70000, .anchor = {0.5F, 0.5F}}, strip);
  EXPECT_EQ(cv::countNonZero(bar != 29), 0);
}

TEST(Watermark, FailsForWhatCannotBeDrawn) {
  for (const Stamp& stamp : {Stamp{.text = nullptr}, Stamp{.size = -1}, Stamp{.size = INT_MAX}, Stamp{.angle = NAN},
                             Stamp{.anchor = {0, INFINITY}}}) {
    EXPECT_TRUE(Stamped(stamp).empty());
  }
  // A position far outside the image is no failure: the call succeeds and changes nothing. The
  // same holds for a size of 0, which chooses a fitting size only in the layout call.
  EXPECT_TRUE(SamePixels(Stamped({.at = {INT_MAX, INT_MAX}}), kSheet));
  EXPECT_TRUE(SamePixels(Stamped({.size = 0}), kSheet));
  EXPECT_TRUE(SamePixels(LaidOut(0, 2, ""), kSheet));
}

}  // namespace
}  // namespace kcv::test
