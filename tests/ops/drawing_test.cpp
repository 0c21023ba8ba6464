/*
 * Checks the calls that draw into an existing image or a raw byte buffer, and the one that lays
 * two images out on a new canvas. Each test starts from black pixels, makes the calls and compares
 * the result with a picture built by plain OpenCV, or with the extent and number of the painted
 * pixels. Several calls work on the same image in turn, so a refused call that painted anything
 * would spoil the comparison at the end.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

cv::Mat Black(cv::Size size, int channels = 1) { return cv::Mat::zeros(size, CV_8UC(channels)); }

TEST(InPlaceOperations, FailWithoutAnImage) {
  EXPECT_FALSE(kcvInverse(nullptr));
  EXPECT_FALSE(kcvFlip(nullptr, 0));
  EXPECT_FALSE(kcvRemoveNoise(nullptr, 1, 3));
  EXPECT_FALSE(kcvWaterMark(nullptr, "A", 0, 0, 9, "Arial", false, false, false, 0, 255, 0, 0, 0, 0, 0));
  // A KImage that merely exists on the stack must be refused just like a null pointer.
  KImage unregistered;
  EXPECT_FALSE(kcvDrawLine(&unregistered, 0, 0, 1, 1, 0, 0, 0, 1));
  EXPECT_FALSE(kcvDrawRectR(&unregistered, {}, 0, 0, 0, 1));
}

TEST(FillRect, PaintsOneSideOfARectangleInTheImage) {
  const cv::Rect rect(2, 1, 4, 3);
  const Image colour(Black({8, 6}, 3));
  cv::Mat expected(6, 8, CV_8UC3, cv::Scalar(3, 2, 1));
  expected(rect) = cv::Scalar::all(0);
  // The last argument chooses the side: false paints around the rectangle, true paints inside it.
  // Only the low byte of a colour counts, so 257 becomes 1, and the values come as red, green,
  // blue while the pixels hold blue first.
  EXPECT_TRUE(kcvFillRect(colour, 2, 1, 6, 4, 257, 2, 3, false));
  // A right edge of 9 lies outside the 8 columns, and a left edge of 6 lies beyond a right edge of
  // 2. Both calls must fail without painting.
  EXPECT_FALSE(kcvFillRect(colour, 2, 1, 9, 4, 9, 9, 9, true));
  EXPECT_FALSE(kcvFillRect(colour, 6, 1, 2, 4, 9, 9, 9, false));
  // Outside the whole image and inside an empty rectangle there is nothing to paint, which counts
  // as success.
  EXPECT_TRUE(kcvFillRect(colour, 0, 0, 8, 6, 9, 9, 9, false));
  EXPECT_TRUE(kcvFillRect(colour, 8, 0, 8, 6, 9, 9, 9, true));
  EXPECT_TRUE(SamePixels(colour.Pixels(), expected));

  const Image gray(Black({8, 6}));
  // A gray image takes the first colour value here, 70, whereas kcvDrawLine below takes the last
  // one, 90.
  EXPECT_TRUE(kcvFillRect(gray, 2, 1, 6, 4, 70, 80, 90, true));
  EXPECT_EQ(cv::boundingRect(gray.Pixels() == 70), rect);
}

TEST(DrawLine, DrawsWhatShowsOfALineOrARectangle) {
  const Image gray(Black({20, 10}));
  EXPECT_FALSE(kcvDrawLine(gray, 0, 0, 9, 9, 1, 1, 1, -1));
  EXPECT_FALSE(kcvDrawLine(gray, 0, 0, 9, 9, 1, 1, 1, INT_MAX));
  // Ends at the limits of int must be clipped without overflow. A thickness of 2 covers three
  // columns, 4 to 6.
  EXPECT_TRUE(kcvDrawLine(gray, 5, INT_MIN, 5, INT_MAX, 70, 80, 90, 2));
  EXPECT_EQ(cv::boundingRect(gray.Pixels() == 90), cv::Rect(4, 0, 3, 10));

  const Image colour(Black({20, 10}, 3));
  cv::Mat expected = Black({20, 10}, 3);
  cv::rectangle(expected, cv::Point(2, 1), cv::Point(15, 8), cv::Scalar(90, 80, 70));
  // The outline joins the four points as they are, so the 45 does not turn it, and a thickness of
  // 0 draws like 1.
  EXPECT_TRUE(kcvDrawRectR(colour, {{{2, 8}, {2, 1}, {15, 1}, {15, 8}}, 45}, 70, 80, 90, 0));
  EXPECT_TRUE(SamePixels(colour.Pixels(), expected));
}

cv::Mat LineOnBuffer(const KLine& line, int thickness, int bytesPerPixel = 1) {
  const unsigned char colour[] = {1, 2, 3};
  // The description gives the height, 10, before the width, 13, while cv::Size below takes the
  // width first.
  const KLineBuffer description{10, 13, bytesPerPixel, thickness};
  cv::Mat buffer = Black({13, 10}, bytesPerPixel);
  kcvDrawLineOnImageBuffer(buffer.data, colour, &line, &description);
  return buffer;
}

// The second end is left out: from x = 0 to x = 10 there are 10 pixels in a row, and a line of no
// length paints nothing. A thickness below 1 counts as 1, and an even one takes its extra row
// before the line, so 2 at y = 5 covers rows 4 and 5. Parts outside the buffer are clipped, even
// for ends and thicknesses at the limits of int.
TEST(LineOnBuffer, CoversItsStrokesShortOfTheSecondEnd) {
  const struct {
    KLine line;
    int thickness;
    cv::Rect extent;
    int pixels;
  } cases[] = {
      {{0, 5, 10, 5}, -4, {0, 5, 10, 1}, 10},
      {{0, 5, 10, 5}, 2, {0, 4, 10, 2}, 20},
      {{3, 8, 3, 2}, 3, {2, 3, 3, 6}, 18},
      {{0, 0, 4, 4}, 1, {0, 0, 4, 4}, 4},
      {{20, 10, -4, -2}, 1, {0, 0, 13, 7}, 13},
      {{3, 3, 3, 3}, 5, {}, 0},
      {{-3, 5, -9, 5}, 1, {}, 0},
      {{15, 5, 19, 5}, 1, {}, 0},
      {{INT_MIN, 5, INT_MAX, 5}, 1, {0, 5, 13, 1}, 13},
      {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, INT_MAX, {0, 0, 13, 10}, 130},
  };
  for (const auto& [line, thickness, extent, pixels] : cases) {
    const cv::Mat buffer = LineOnBuffer(line, thickness);
    EXPECT_EQ(cv::boundingRect(buffer), extent) << line.x1;
    EXPECT_EQ(cv::countNonZero(buffer), pixels) << line.x1;
  }
}

TEST(LineOnBuffer, WritesEachPixelFormat) {
  const auto start = [](int bytesPerPixel) {
    // Flattening to one channel shows the row as plain bytes, so seven of them cover the three
    // painted pixels and the byte after them in the two-byte format.
    return std::vector<int>(LineOnBuffer({0, 0, 3, 0}, 2, bytesPerPixel).reshape(1).row(0).colRange(0, 7));
  };
  // With two bytes per pixel the second byte alternates between the second and the third colour
  // value. Four bytes per pixel are not supported and leave the buffer untouched.
  EXPECT_EQ(start(2), (std::vector{1, 2, 1, 3, 1, 2, 0}));
  EXPECT_EQ(start(3), (std::vector{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(start(4), std::vector(7, 0));
}

TEST(Merge, LaysTwoImagesOutOnWhite) {
  const cv::Mat colour = RandomImage({6, 8}, 3);
  const Image first(Black({10, 5}));
  const Image second(colour);

  // Each image is followed by a gap of 2 pixels, so the width is 10 + 2 + 6 + 2 = 20 and the
  // height is that of the taller image, 8.
  cv::Mat expected(8, 20, CV_8UC3, cv::Scalar::all(255));
  expected(cv::Rect(0, 0, 10, 5)) = cv::Scalar::all(0);
  colour.copyTo(expected(cv::Rect(12, 0, 6, 8)));
  EXPECT_TRUE(SamePixels(TakePixels(kcvMergerImage(first, second, false, false)), expected));

  // Stacked, the height is 5 + 2 + 8 + 2 = 17 and the width is that of the wider image, 10.
  expected = cv::Mat(17, 10, CV_8UC3, cv::Scalar::all(255));
  expected(cv::Rect(0, 0, 10, 5)) = cv::Scalar::all(0);
  colour.copyTo(expected(cv::Rect(0, 7, 6, 8)));
  // The blue frames run one pixel inside the border of each image.
  for (const cv::Rect frame : {cv::Rect(1, 1, 8, 3), cv::Rect(1, 8, 4, 6)}) cv::rectangle(expected, frame, {255, 0, 0});
  EXPECT_TRUE(SamePixels(TakePixels(kcvMergerImage(first, second, true, true)), expected));

  // A missing first image has no width but keeps its gap, so the second one starts at column 2.
  EXPECT_TRUE(SamePixels(TakePixels(kcvMergerImage(nullptr, second, false, false)).colRange(2, 8), colour));
  EXPECT_EQ(kcvMergerImage(nullptr, nullptr, true, false), nullptr);
}

}  // namespace
}  // namespace kcv::test
