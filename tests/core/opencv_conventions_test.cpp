/*
 * Pins down the conventions for rectangles, contours and edges that the rest of the library can
 * build on, by comparing the wrappers with fixed values or with OpenCV's own functions. The tests
 * are independent of each other and use small synthetic images.
 */
#include "core/opencv_conventions.h"

#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/page.h"

namespace kcv::test {
namespace {

TEST(MinAreaRect, OfAnUprightRectangleStartsBottomLeft) {
  const cv::RotatedRect rect = MinAreaRect(Contour{{10, 20}, {110, 20}, {110, 60}, {10, 60}, {50, 40}});
  EXPECT_EQ(rect.angle, 0);
  // The corners run clockwise on screen from the bottom left, and the inner point (50, 40) has no
  // influence.
  EXPECT_EQ(TruncToQuad(Corners(rect)), (Quad{{{10, 60}, {10, 20}, {110, 20}, {110, 60}}}));
}

TEST(MinAreaRect, OfATurnedOneHasANegativeAngle) {
  // A positive turn is described from the neighbouring side: 30 becomes 30 - 90 = -60, and width
  // and height trade places.
  const struct { float turn, angle, width; } cases[] = {{-30, -30, 200}, {30, -60, 100}, {-1, -1, 200}, {1, -89, 100}};
  for (const auto [turn, angle, width] : cases) {
    const Quad2f corners = Corners({{300, 400}, {200, 100}, turn});
    const cv::RotatedRect rect = MinAreaRect(std::vector(corners.begin(), corners.end()));
    EXPECT_NEAR(rect.angle, angle, 0.01);
    EXPECT_NEAR(rect.size.width, width, 0.01);
    EXPECT_LT(Distance(rect.center, {300, 400}), 0.01);
  }
  EXPECT_EQ(MinAreaRect(Contour{{0, 0}, {9, 0}}).angle, 0);
  // Two points make a rectangle without area; a vertical one gets 90, not a negative angle.
  EXPECT_EQ(MinAreaRect(Contour{{0, 0}, {0, 9}}).angle, 90);
}

TEST(FindContours, IgnoresTheOutermostPixels) {
  const cv::Mat mask = RandomImage({40, 30}, 1) > 100;
  cv::Mat cleared = mask.clone();
  // This blanks a frame one pixel wide in the copy, which is what FindContours has to do by itself
  // without being told.
  cv::rectangle(cleared, {0, 0, 40, 30}, 0);
  for (const auto retrieval : {cv::RETR_EXTERNAL, cv::RETR_CCOMP}) {
    std::vector<Contour> expected;
    cv::findContours(cleared, expected, retrieval, cv::CHAIN_APPROX_NONE);
    EXPECT_EQ(FindContours(mask, retrieval), expected);
  }
  // With two rows, each pixel belongs to the frame, so nothing is left.
  EXPECT_TRUE(FindContours(cv::Mat(2, 9, CV_8UC1, 255)).empty());
}

TEST(CannyEdges, OfAColourImageAreThoseOfOpenCv) {
  // Few levels, so that channels are often equally steep.
  cv::Mat image(70, 53, CV_8UC3);
  cv::RNG(1).fill(image, cv::RNG::UNIFORM, 0, 4);
  image *= 20;
  cv::Mat expected;
  cv::Canny(image, expected, 50, 150);
  EXPECT_EQ(cv::countNonZero(CannyEdges(image, 50, 150) != expected), 0);
}

TEST(CannyEdges, OnAViewSeeAStepAtItsEdge) {
  cv::Mat image(20, 20, CV_8UC1, cv::Scalar(0));
  image.colRange(10, 20) = 255;
  // Inside the view all pixels are 255. The edge in its first column shows up because the filter
  // reads the neighbouring pixels of the parent image.
  EXPECT_EQ(cv::countNonZero(CannyEdges(image.colRange(10, 20), 50, 150).col(0)), 20);
}

}  // namespace
}  // namespace kcv::test
