/*
 * Checks the filling of dark remains at a page's borders, such as mat or shadow. Each test draws a
 * page, sends it through `Filled` in several modes, and asks whether the dark areas took the
 * paper's colour while the print kept its pixels. Further tests cover gray pages, very narrow
 * pictures and the time spent on noise.
 */
#include <ctime>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/book.h>

#include "core/matrix.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// The inner part of a page of 800 by 1000, well away from the borders, where no pixel may change.
const cv::Rect kBody(80, 100, 640, 800);

// What a slightly crooked cut leaves of the mat along the top.
cv::Mat PageWithWedge() {
  cv::Mat page = DrawTextPage({800, 1000});
  cv::fillConvexPoly(page, std::vector<cv::Point>{{0, 0}, {500, 0}, {0, 30}}, kMat);
  return page;
}

// Besides returning the result, this checks on every call that the input was not written to.
cv::Mat Filled(const cv::Mat& page, int mode) {
  const Image image(page);
  const cv::Mat filled = TakePixels(kcvBookStretch_inpaint(image, mode));
  EXPECT_TRUE(SamePixels(image.Pixels(), page));
  return filled;
}

bool IsPaper(const cv::Mat& area) { return CountColour(area, kPaper, 40) == static_cast<int>(area.total()); }

TEST(DarkRegions, AWedgeAtTheBorderIsFilledAndThePrintIsKept) {
  cv::Mat coloured = PageWithWedge();
  coloured(cv::Rect(200, 300, 400, 300)) = kIllustration;
  for (const cv::Mat& page : {PageWithWedge(), coloured}) {
    for (const int mode : {0, 1, 5, -7}) {
      const cv::Mat filled = Filled(page, mode);
      EXPECT_TRUE(IsPaper(filled.rowRange(0, 60))) << mode;
      EXPECT_TRUE(SamePixels(filled(kBody), page(kBody))) << mode;
    }
  }
}

TEST(DarkRegions, EachModeHasItsOwnReachAndSensitivity) {
  cv::Mat page(1000, 800, CV_8UC3, kPaper);
  // The dark bar runs 200 columns in from the left border, and `deepEnd` looks only at its inner
  // 80. The faint shadow at the right border has three quarters of the paper's brightness.
  page(cv::Rect(0, 300, 200, 30)) = kMat;
  page(cv::Rect(770, 600, 30, 30)) = kPaper * 0.75;
  const cv::Rect deepEnd(120, 300, 80, 30);
  const cv::Rect shadow(770, 600, 30, 30);
  const struct {
    int mode;
    bool fillsDeep, fillsShadow;
  } cases[] = {{0, false, true}, {1, true, false}, {2, true, true}, {5, false, true}};
  for (const auto& [mode, fillsDeep, fillsShadow] : cases) {
    const cv::Mat filled = Filled(page, mode);
    EXPECT_EQ(IsPaper(filled(deepEnd)), fillsDeep) << mode;
    EXPECT_EQ(IsPaper(filled(shadow)), fillsShadow) << mode;
  }

  page(cv::Rect(300, 400, 300, 300)) = kIllustration;
  EXPECT_FALSE(IsPaper(Filled(page, 0)(shadow))) << "a coloured page keeps its shadows";
  // The changes to `page` add up: the illustration is still there when 160 of the 1000 rows turn
  // dark, and mode 1 then gives the whole page back as it was.
  page.rowRange(0, 160) = kMat;
  EXPECT_TRUE(SamePixels(Filled(page, 1), page)) << "too much is dark";
}

TEST(DarkRegions, OfAGrayPageTakeItsMeanLevel) {
  const cv::Mat page = AsGray(PageWithWedge());
  const int mean = static_cast<int>(cv::mean(page)[0]);
  for (const int mode : {0, 1}) {
    const cv::Mat filled = Filled(page, mode);
    EXPECT_EQ(filled.at<std::uint8_t>(15, 50), mean);
    // This pixel near the bottom lies outside the wedge, yet it takes the mean level too.
    EXPECT_EQ(filled.at<std::uint8_t>(996, 400), mean);
    EXPECT_TRUE(SamePixels(filled(kBody), page(kBody)));
  }
}

TEST(DarkRegions, AreSoughtSafelyInPicturesNarrowerThanTheirMargins) {
  for (const cv::Size size : {cv::Size(19, 500), {20, 20}, {70, 110}, {20, 3000}, {3000, 20}}) {
    for (const cv::Scalar& colour : {kPaper, kIllustration}) {
      const cv::Mat page(size, CV_8UC3, colour);
      for (const int mode : {0, 1, 2, 5}) EXPECT_TRUE(SamePixels(Filled(page, mode), page, 3)) << size << mode;
    }
  }
}

TEST(DarkRegions, OfANoisyStripAreFilledQuickly) {
  const cv::Mat strip = AsColour(RandomImage({130, 20}, 1));
  for (const int mode : {0, 2, 5}) {
    // std::clock counts the program's own processor time, so waiting for other programs does not
    // use up the four seconds.
    const std::clock_t start = std::clock();
    const cv::Mat filled = Filled(strip, mode);
    EXPECT_LT(std::clock() - start, 4 * CLOCKS_PER_SEC) << mode;
    // The strip has to become clearly brighter; otherwise handing back a copy would pass as quick.
    EXPECT_GT(cv::mean(filled)[0], cv::mean(strip)[0] + 15) << mode;
  }
}

}  // namespace
}  // namespace kcv::test
