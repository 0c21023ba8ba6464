/*
 * Checks kcvPunchHold, which removes the marks of punched holes from a scanned page in place. Each
 * test stamps spots on one shared clean page, runs the call and compares the result with the clean
 * page or with the untouched scan. The spots differ in edge, shape, size and alignment, since
 * these decide whether something counts as a hole. The return value is checked separately from the
 * pixels, because it can be true when nothing was removed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/matrix.h"
#include "support/blemishes.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

const cv::Size kPageSize(1240, 1754);
constexpr int kRadius = 18;

// The page is drawn once and shared by the tests. Copying a cv::Mat shares its pixels, so a test
// has to clone the page before it writes to it.
const cv::Mat& Page() {
  static const cv::Mat page = DrawTextPage(kPageSize, {.lines = 40});
  return page;
}

// Dark pixels that the clean page does not have, and the other way round.
int Damage(const cv::Mat& image) { return cv::countNonZero((AsGray(image) < 128) != (AsGray(Page()) < 128)); }

TEST(PunchHoles, VanishFromEveryEdgeAndTheTextStays) {
  // The rows on the left, right and top lie evenly about the middle of their edge: 640 and 1114
  // average 877, half of 1754. At the bottom, 420 and 820 do so about 620, and the hole at 50 has
  // no partner but must go as well.
  const std::vector<cv::Point> holes{{70, 500}, {70, 877}, {70, 1254}, {1180, 640}, {1180, 1114},
                                     {380, 90}, {860, 90}, {50, 1670}, {420, 1670}, {820, 1670}};
  for (const bool white : {true, false}) {
    for (const cv::Mat& scan : {Punched(Page(), holes, kRadius), AsGray(Punched(Page(), holes, kRadius))}) {
      const Image image(scan);
      EXPECT_TRUE(kcvPunchHold(image, true, white, 0, 0, 0));
      KeepPicture((white ? "white" : "inpainted") + std::to_string(scan.channels()), image.Pixels());
      EXPECT_EQ(Damage(image.Pixels()), 0);
      // White filling gives exactly 255, while inpainting only comes close to the 240 of the
      // surrounding paper.
      EXPECT_NEAR(AsGray(image.Pixels()).at<std::uint8_t>(holes[0]), white ? 255 : 240, white ? 0 : 6);
    }
  }
}

TEST(PunchHoles, RectangularOnesNeedTheirOwnModel) {
  cv::Mat scan = Page().clone();
  for (int y = 200; y < 700; y += 100) scan(cv::Rect(50, y, 20, 32)) = kScannerLid;
  const Image image(scan);
  // Asked for round holes, the call finds none and fails. The image can be used again for the
  // second call, which looks for rectangular ones.
  EXPECT_FALSE(kcvPunchHold(image, true, true, 0, 0, 0));
  EXPECT_TRUE(kcvPunchHold(image, false, true, 0, 0, 0));
  EXPECT_EQ(Damage(image.Pixels()), 0);
}

TEST(PunchHoles, ATornOneGoesWithItsRowButALargeSpotStays) {
  const cv::Mat spot = Punched(Page(), {{70, 250}}, 45);
  cv::Mat scan = Punched(spot, {{70, 500}, {70, 877}}, kRadius);
  // An ellipse of 28 by 44 pixels stands for the torn hole. It lines up with the two round ones
  // and is removed with them.
  cv::ellipse(scan, {70, 1254}, {14, 22}, 0, 0, 360, kScannerLid, cv::FILLED);
  const Image image(scan);
  EXPECT_TRUE(kcvPunchHold(image, true, true, 0, 0, 0));
  // Expected is the page with its large spot, of radius 45, still there but without the row.
  EXPECT_TRUE(SamePixels(AsGray(image.Pixels()) < 128, AsGray(spot) < 128));
}

// A lone spot, a pair far from the middle of the edge (400 and 700 average 550, not 877) and a row
// whose x wanders from 40 to 100 all stay. For these the call still returns true, so true does not
// mean that a pixel changed.
TEST(PunchHoles, SpotsThatNoPunchMadeStay) {
  const struct {
    const char* what;
    std::vector<cv::Point> spots;
    bool result;
  } cases[] = {
      {"none", {}, false},
      {"in the middle", {{620, 600}, {620, 1154}}, false},
      {"alone", {{70, 877}}, true},
      {"off centre", {{70, 400}, {70, 700}}, true},
      {"out of line", {{40, 500}, {70, 877}, {100, 1254}}, true},
  };
  for (const auto& [what, spots, result] : cases) {
    const cv::Mat scan = Punched(Page(), spots, kRadius);
    const Image image(scan);
    EXPECT_EQ(kcvPunchHold(image, true, true, 0, 0, 0), result) << what;
    EXPECT_TRUE(SamePixels(image.Pixels(), scan)) << what;
  }
}

}  // namespace
}  // namespace kcv::test
