/*
 * Photographs of drawn card plates go through kcvOTR_IDCardPlate, which returns an annotated
 * picture and writes a layout number. Tests compare that number and look for green lines at the
 * heights where blocks were drawn. A layout of 0 means that none fitted.
 */
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "support/tickets.h"

namespace kcv::test {
namespace {

// Whether a green line runs across the left margin, within two rows of `y`.
bool HasLineAt(const cv::Mat& annotated, int y) {
  cv::Mat green;
  cv::inRange(annotated(cv::Rect(380, y - 2, 50, 5)), cv::Scalar(0, 200, 0), cv::Scalar(80, 255, 80), green);
  // A line one pixel thick has 50 green pixels in this strip, even when a slight slope spreads
  // them over several of the five rows.
  return cv::countNonZero(green) >= green.cols;
}

TEST(IdCardPlate, IsClassifiedByTheHeightsOfItsBlocks) {
  const struct {
    std::vector<int> heights;
    double skew;
    int layout;
  } cases[] = {
      {{340, 1144}, 0, 1}, {{262, 1070}, 2, 2}, {{785, 1584}, -3, 3},
      {{860, 1640}, 0, 4}, {{330, 1600}, 0, 1},  // The earlier layout that either line fits.
      {{1650}, 0, 4},      {{550, 1350}, 1, 0},
  };
  for (const auto& [heights, skew, layout] : cases) {
    SCOPED_TRACE(heights.front());
    // No layout has this number, so a call that leaves it unwritten fails.
    int result = -1;
    const cv::Mat annotated = TakePixels(kcvOTR_IDCardPlate(Image(Skewed(DrawCardPlate(heights), skew)), &result));
    KeepPicture(std::to_string(heights.front()), annotated);
    EXPECT_EQ(result, layout);
    // The strips below are cut at fixed positions, which need the full frame.
    ASSERT_EQ(annotated.size(), kCameraFrame);
    for (const int y : heights) EXPECT_TRUE(HasLineAt(annotated, y)) << y;
  }
}

// The outline of the frame is a block of its own, which lifts the upper line from 340 to the mean of both.
TEST(IdCardPlate, CountsAFramePrintedInsideABlockAsABlock) {
  cv::Mat plate = DrawCardPlate({340, 1144});
  for (const int x : {560, 1560}) cv::rectangle(plate, cv::Rect(x, 275, 440, 80), kPaper, 3);
  int result = -1;
  const cv::Mat annotated = TakePixels(kcvOTR_IDCardPlate(Image(plate), &result));
  KeepPicture("framed", annotated);
  EXPECT_EQ(result, 1);
  // The frame's middle is 275 + 80 / 2 = 315, and the mean of 315 and 340 is 327.5. The line at
  // 340 is then well outside the two rows of tolerance.
  EXPECT_TRUE(HasLineAt(annotated, 327));
  EXPECT_FALSE(HasLineAt(annotated, 340));
  EXPECT_TRUE(HasLineAt(annotated, 1144));
}

TEST(IdCardPlate, IgnoresBlocksAcrossTheMiddleOrAtTheSide) {
  cv::Mat plate = DrawCardPlate({340, 900});
  // The upper left block is copied to the lower left edge before its row is painted over; the
  // other order would copy blank paper.
  plate(cv::Rect(480, 240, 600, 200)).copyTo(plate(cv::Rect(20, 1484, 600, 200)));
  plate.rowRange(240, 440) = kPaper;
  const Image photo(plate);
  int result = -1;
  const cv::Mat annotated = TakePixels(kcvOTR_IDCardPlate(photo, &result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(HasLineAt(annotated, 900));
  // The annotation goes onto a copy, not onto the caller's photograph.
  EXPECT_TRUE(SamePixels(photo.Pixels(), plate));
}

TEST(IdCardPlate, GivesABlackImageForNoImageAndColourForGray) {
  int result = -1;
  EXPECT_TRUE(SamePixels(TakePixels(kcvOTR_IDCardPlate(nullptr, &result)), cv::Mat::zeros(kCameraFrame, CV_8UC1)));
  // Without an image the layout is left as it was, whereas the single pixel below sets it to 0.
  EXPECT_EQ(result, -1);

  const Image gray(RandomImage({1, 1}, 1));
  EXPECT_FALSE(kcvOTR_IDCardPlate(gray, nullptr));
  EXPECT_EQ(TakePixels(kcvOTR_IDCardPlate(gray, &result)).channels(), 3);
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace kcv::test
