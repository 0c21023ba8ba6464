/*
 * Checks kcvFillBorder on scans with a dark margin, and FillBand on small bands whose result can
 * be worked out by hand. The border tests go through Filled, which makes the call, expects success
 * and returns the pixels; MarginError then measures the repainted margin alone. The mirror tests
 * pin down exact source columns and rows for a top left corner, then derive the other sides and
 * corners from the left and top left ones by turning the image.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/matrix.h"
#include "ops/band_fill.h"
#include "support/blemishes.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

const cv::Scalar kCream(180, 220, 240);
const cv::Size kSize(600, 800);
const cv::Rect kText(90, 110, 420, 580);

cv::Mat Scan(double degrees) { return OnDarkBed(DrawTextPage(kSize, {.paper = kCream}), 0.88, degrees); }

cv::Mat Filled(const cv::Mat& scan, int width, int mode, const cv::Vec3i& colour = {}) {
  const Image image(scan);
  EXPECT_TRUE(kcvFillBorder(image, width, 10, mode, colour[0], colour[1], colour[2]));
  return image.Pixels();
}

// How far the pixels that showed the lid are from `colour`, at worst.
double MarginError(const cv::Mat& filled, const cv::Mat& scan, const cv::Scalar& colour) {
  // Only pixels exactly equal to the lid colour are measured. The norm is the largest difference
  // in a single channel, so one stray pixel is enough to fail a tolerance of 0.
  cv::Mat lid;
  cv::inRange(scan, kScannerLid, kScannerLid, lid);
  return cv::norm(filled, cv::Mat(filled.size(), filled.type(), colour), cv::NORM_INF, lid);
}

// A negative channel counts as 255 if another one is given, as in the second case. With all three
// negative, or in modes 25 and -11, the margin must take the paper's colour instead.
TEST(FillBorder, RepaintsTheWholeMarginAndLeavesTheText) {
  const struct {
    int mode;
    cv::Vec3i colour;
    cv::Scalar expected;
    int tolerance;
  } cases[] = {
      {0, {10, 100, 200}, {10, 100, 200}, 0},
      {20, {-1, -1, 200}, {255, 255, 200}, 0},
      {0, {-1, -1, -1}, kCream, 10},
      {25, {1, 2, 3}, kCream, 10},
      {-11, {1, 2, 3}, kCream, 0},
  };
  for (const int degrees : {0, 2, -2}) {
    const cv::Mat scan = Scan(degrees);
    for (const auto& [mode, colour, expected, tolerance] : cases) {
      const cv::Mat filled = Filled(scan, 12, mode, colour);
      KeepPicture(std::to_string(degrees) + "_" + std::to_string(mode), filled);
      EXPECT_LE(MarginError(filled, scan, expected), tolerance) << degrees << " degrees, mode " << mode;
      EXPECT_TRUE(SamePixels(filled(kText), scan(kText)));
    }
  }
}

TEST(FillBorder, TakesAQuarterOfItsWidthOffThePage) {
  cv::Mat scan = cv::Mat::zeros(kSize, CV_8UC1);
  scan(cv::Rect(50, 50, 500, 700)) = 200;
  const cv::Mat filled = Filled(scan, 40, 0, {0, 0, 255});
  // The page spans columns 50 to 549. A quarter of 40 is 10, and one pixel more goes too, so 61 to
  // 538 remain, which is 500 - 22 = 478 columns. Red turns into gray 0.299 * 255, or 76.
  EXPECT_EQ(cv::boundingRect(filled != 76), cv::Rect(61, 61, 478, 678));
  // Column 80 lies 30 pixels inside the page, so a huge width must still reach it and not
  // overflow.
  EXPECT_EQ(Filled(scan, INT_MAX, 0, {0, 0, 255}).at<std::uint8_t>(400, 80), 76);
}

TEST(FillBorder, FailsWithoutAPage) {
  cv::Mat scan(100, 100, CV_8UC3, cv::Scalar::all(107));
  EXPECT_FALSE(kcvFillBorder(Image(scan), 0, 0, 1, 0, 0, 0));
  // A bright patch of 20 by 20 is too little to count as a page, and the failed call must leave
  // the image as it was.
  scan(cv::Rect(40, 40, 20, 20)) = kPaper;
  const Image image(scan);
  EXPECT_FALSE(kcvFillBorder(image, 0, 0, 1, 0, 0, 0));
  EXPECT_TRUE(SamePixels(image.Pixels(), scan));
}

// A band whose pixels hold their own column and row, mirrored about a page that starts at (6, 3).
cv::Mat_<cv::Vec3b> MirroredCorner(int depth) {
  cv::Mat_<cv::Vec3b> band(6, 11);
  // forEach passes the row first, so channel 0 holds the column and channel 1 the row.
  band.forEach([](cv::Vec3b& pixel, const int* at) { pixel = cv::Vec3b(at[1], at[0], 0); });
  cv::Mat page = cv::Mat::zeros(band.size(), CV_8UC1);
  page(cv::Rect(6, 3, 5, 3)) = 255;
  FillBand(band, page, BandKind::kTopLeft, MirrorFill{depth});
  return band;
}

std::vector<int> Channel(const cv::Mat& line, int channel) {
  cv::Mat values;
  cv::extractChannel(line, values, channel);
  return values;
}

TEST(FillBand, MirrorTurnsBackAtItsDepthOrTheBandsEnd) {
  // Columns 5 to 2 read 7 to 10, column 1 turns back to 9, and column 0 keeps its own value. With
  // depth 2, the next line, columns 5 to 1 read 7, 8, 7, 6, 7.
  EXPECT_EQ(Channel(MirroredCorner(0).row(0), 0), (std::vector{0, 9, 10, 9, 8, 7, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Channel(MirroredCorner(2).row(4), 0), (std::vector{0, 7, 6, 7, 8, 7, 6, 7, 8, 9, 10}));
  // Upwards the page's first row is repeated: rows 2, 1 and 0 read 3, 4 and 5. Depth 1 turns back
  // after row 4, so row 0 reads 3.
  EXPECT_EQ(Channel(MirroredCorner(0).col(2), 1), (std::vector{5, 4, 3, 3, 4, 5}));
  EXPECT_EQ(Channel(MirroredCorner(1).col(2), 1), (std::vector{3, 4, 3, 3, 4, 5}));
}

TEST(FillBand, MirrorsEachKindAsTheTurnedLeftOrTopLeftOne) {
  const cv::Mat band = RandomImage({11, 6}, 3);
  cv::Mat page = cv::Mat::zeros(band.size(), CV_8UC1);
  page(cv::Rect(6, 3, 5, 3)) = 255;
  const auto mirrored = [](const cv::Mat& pixels, const cv::Mat& mask, BandKind kind) {
    cv::Mat copy = pixels.clone();
    FillBand(copy, mask, kind, MirrorFill{});
    return copy;
  };
  using enum BandKind;
  for (const auto& [kind, like, transposed, flip] :
       {std::tuple(kRight, kLeft, false, 1), std::tuple(kTop, kLeft, true, 1), std::tuple(kBottom, kLeft, true, 0),
        std::tuple(kTopRight, kTopLeft, false, 1), std::tuple(kBottomLeft, kTopLeft, false, 0),
        std::tuple(kBottomRight, kTopLeft, false, -1)}) {
    const auto turn = [transposed = transposed, flip = flip](const cv::Mat& image) {
      cv::Mat turned;
      cv::flip(transposed ? cv::Mat(image.t()) : image, turned, flip);
      return turned;
    };
    // Turning and then filling must equal filling and then turning. Random pixels make a source
    // that is off by one row or column show up.
    EXPECT_TRUE(SamePixels(mirrored(turn(band), turn(page), kind), turn(mirrored(band, page, like))));
  }
}

}  // namespace
}  // namespace kcv::test
