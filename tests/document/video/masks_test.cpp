/*
 * Checks how the video tracker turns frames into masks, on small drawn images whose right answer
 * can be worked out by hand. Colour edges give a change mask, small blobs are then cleared from a
 * mask, and segmentation works on quadrants of the image whose foregrounds are cut at the seams.
 * Where a whole mask is expected, it is drawn independently and compared pixel by pixel. The
 * segmentation test also reads standard output, because the lines printed there tell how many
 * quadrants were worked on.
 */
#include "document/video/masks.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "document/video/quadrants.h"
#include "support/checks.h"
#include "support/page.h"

namespace kcv::test {
namespace {

TEST(VideoMasks, AnEdgeInOneChannelCountsInFull) {
  cv::Mat colour(20, 20, CV_8UC3, cv::Scalar::all(0));
  colour.colRange(10, 20).setTo(cv::Scalar(40, 0, 0));
  cv::Mat blue;
  cv::extractChannel(colour, blue, 0);
  EXPECT_TRUE(SamePixels(ColourEdgeMap(colour), ColourEdgeMap(blue)));
  // The step of 40 gives an edge value of 80 in two columns of 20 pixels. A limit of 79 lets these
  // 40 pixels through and one of 80 none, so a change must exceed the limit.
  EXPECT_EQ(cv::countNonZero(FrameChangeMask(ColourEdgeMap(colour), ColourEdgeMap(blue * 0), 79)), 40);
  EXPECT_EQ(cv::countNonZero(FrameChangeMask(ColourEdgeMap(colour), ColourEdgeMap(blue * 0), 80)), 0);
}

TEST(VideoMasks, SmallBlobsGoAndHolesAreFilledUnlessTheMaskIsCrowded) {
  const cv::Rect ring(60, 10, 30, 30);
  cv::Mat large = cv::Mat::zeros(100, 100, CV_8UC1);
  // This strip of 2 x 10 must stay while the block of 9 x 9 goes, although the block has four
  // times its area: length decides.
  large(cv::Rect(30, 10, 2, 10)).setTo(255);
  cv::rectangle(large, ring, 255);
  cv::Mat mask = large / 255;  // Any level counts as set.
  mask(cv::Rect(10, 10, 9, 9)).setTo(255);
  mask.row(99).setTo(255);  // Only on the frame.

  cv::Mat filled = large.clone();
  filled(ring).setTo(255);
  EXPECT_TRUE(SamePixels(RemoveSmallBlobs(mask, 8), filled));

  // The specks lie two pixels apart and so do not touch. With the strip, ring, block and bottom
  // row they make 300 blobs, and the ring must then stay hollow.
  for (int speck = 0; speck < 296; ++speck) mask.at<std::uint8_t>(50 + speck / 40 * 2, 10 + speck % 40 * 2) = 255;
  EXPECT_TRUE(SamePixels(RemoveSmallBlobs(mask, 8), large));
}

TEST(Quadrants, EachIsNotchedAtTheOuterEndsOfItsSeams) {
  // A diamond around the centre of four quadrants of 150 x 130.
  cv::Mat diamond = cv::Mat::zeros(260, 300, CV_8UC1);
  cv::fillConvexPoly(diamond, std::vector<cv::Point>{{50, 130}, {150, 30}, {250, 130}, {150, 230}}, 255);
  // `origin` places the quadrant in the diamond, while `cuts` are in the quadrant's own pixels. At
  // the top left the diamond's tip is at x = 50 on the seam, and both cuts start 16 further in, at
  // 66.
  const struct {
    Quadrant quadrant;
    cv::Point origin;
    std::array<cv::Vec4i, 4> cuts;
  } cases[] = {
      {Quadrant::kTopLeft, {0, 0}, {{{66, 130, 71, 109}, {66, 130, 51, 130}, {150, 46, 129, 51}, {150, 46, 150, 31}}}},
      {Quadrant::kBottomLeft, {0, 130}, {{{65, 0, 70, 20}, {65, 0, 50, 0}, {149, 84, 129, 79}, {150, 84, 150, 99}}}},
      {Quadrant::kTopRight, {150, 0}, {{{84, 129, 79, 109}, {84, 130, 99, 130}, {0, 45, 20, 50}, {0, 45, 0, 30}}}},
      {Quadrant::kBottomRight, {150, 130}, {{{85, 0, 80, 20}, {85, 0, 100, 0}, {0, 85, 20, 80}, {0, 85, 0, 100}}}},
  };
  for (const auto& [quadrant, origin, cuts] : cases) {
    cv::Mat foreground = diamond(cv::Rect(origin, cv::Size(150, 130))).clone();
    cv::Mat expected = foreground.clone();
    for (const cv::Vec4i& cut : cuts) cv::line(expected, {cut[0], cut[1]}, {cut[2], cut[3]}, 0, 2);
    CutSeams(foreground, quadrant);
    EXPECT_TRUE(SamePixels(foreground, expected)) << origin;
  }
}

TEST(Quadrants, OnlyThoseThatTheBoxReachesAreSegmentedAndAFailureLeavesThemEmpty) {
  const cv::Rect paper(40, 40, 60, 50);
  // With 251 rows the upper quadrants get 125, so the box, which ends at 30 + 95 = 125, stops
  // right at the seam.
  cv::Mat image(251, 300, CV_8UC3, kMat);
  image(paper).setTo(kPaper);
  image = Noisy(image, 2);
  cv::Mat classes(image.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
  classes(cv::Rect(30, 30, 200, 150)).setTo(cv::GC_PR_FGD);
  const cv::Rect box(30, 30, 120, 95);  // Ends exactly on both seams.

  testing::internal::CaptureStdout();
  const cv::Mat foreground = SegmentForeground(image, classes, box);
  // One quadrant's two lines, its picture of 150 x 125 x 3 and its classes of 150 x 125 x 1, with
  // nothing between the numbers.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1501253\n1501251\n");
  EXPECT_EQ(cv::boundingRect(foreground), paper);

  classes.at<std::uint8_t>(5, 5) = 9;  // No class of grabCut's.
  EXPECT_EQ(cv::countNonZero(SegmentForeground(image, classes, box)), 0);
}

}  // namespace
}  // namespace kcv::test
