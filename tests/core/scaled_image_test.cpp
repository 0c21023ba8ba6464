/*
 * Checks how the scaling functions round and limit sizes, and that ToSource maps points back by
 * the scale really used.
 */
#include "core/scaled_image.h"

#include <gtest/gtest.h>

namespace kcv::test {
namespace {

TEST(ScaledImage, TruncatesItsSizeAndNeitherVanishesNorExplodes) {
  const auto blank = [](int width, int height) { return cv::Mat(height, width, CV_8UC1, cv::Scalar()); };
  // The exact width is 320, but the scale falls just short of 0.32 and truncation gives 319.
  EXPECT_EQ(ScaleLongerSideTo(blank(1000, 2000), 640).image.size(), cv::Size(319, 640));
  EXPECT_EQ(ScaleShorterSideTo(blank(1000, 600), 800).image.size(), cv::Size(1333, 800));
  EXPECT_EQ(ScaleWidthTo(blank(5000, 1), 640).image.size(), cv::Size(640, 1));
  // A width of 640 would need 2621440 rows; the limit of 16384 reduces the scale to 4.
  const ScaledImage strip = ScaleWidthTo(blank(1, 4096), 640);
  EXPECT_EQ(strip.image.size(), cv::Size(4, 16384));
  EXPECT_EQ(strip.ToSource(cv::Point(3, 16383)), cv::Point(0, 4095));
}

}  // namespace
}  // namespace kcv::test
