/*
 * Checks kcvCompare, which tells whether two pictures show the same page. Synthetic pages go
 * through Shot, which lays them on a dark bed and adds seeded noise, and Same then compares two
 * pictures at one fixed threshold, with or without a list of regions. The cases cover pairs that
 * must match, pairs that must not, and input that is refused.
 */
#include <climits>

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

constexpr int kThreshold = 50;

cv::Mat Shot(const cv::Mat& page, int noiseSeed, double scale = 0.85) {
  return Noisy(OnDarkBed(page, scale, 2), 3, noiseSeed);
}

cv::Mat Page(int seed) { return DrawTextPage({800, 1100}, {.seed = seed}); }

bool Same(const cv::Mat& a, const cv::Mat& b, const std::vector<KRect>& regions = {}) {
  return kcvCompare(Image(a), Image(b), kThreshold, regions.data(), static_cast<int>(regions.size()));
}

TEST(Compare, TellsAnotherShotFromAnotherPage) {
  const cv::Mat shot = Shot(Page(1), 1);
  // Other noise and 15 % less light must not matter, while another page, a smaller scale or
  // inverted pixels must.
  const cv::Mat darker = Shot(Page(1), 2) * 0.85;
  EXPECT_TRUE(Same(shot, darker));
  EXPECT_TRUE(Same(AsGray(shot), AsGray(darker)));
  EXPECT_FALSE(Same(shot, Shot(Page(2), 2)));
  EXPECT_FALSE(Same(shot, Shot(Page(1), 2, 0.7)));
  EXPECT_FALSE(Same(shot, ~shot));
}

TEST(Compare, ABlankPageIsNotAPrintedOne) {
  for (const int lines : {6, 24}) {
    cv::Mat printed(1100, 800, CV_8UC3, kPaper);
    const cv::Mat blank = printed.clone();
    DrawText(printed, {80, 100, 640, 36 * lines}, 36);
    EXPECT_FALSE(Same(printed, blank)) << lines;
    EXPECT_FALSE(Same(blank, printed)) << lines;
  }
}

TEST(Compare, ToleratesASlightShiftOfAPlainSheet) {
  const auto sheetAt = [](int x) {
    cv::Mat scene(600, 600, CV_8UC3, kScannerLid);
    scene(cv::Rect(x, 20, 300, 560)) = kPaper;
    return scene;
  };
  // The result does not follow the distance alone: shifts of 16 and 36 pixels match, shifts of 20
  // and 44 do not.
  EXPECT_TRUE(Same(sheetAt(100), sheetAt(116)));
  EXPECT_FALSE(Same(sheetAt(100), sheetAt(120)));
  EXPECT_TRUE(Same(sheetAt(100), sheetAt(136)));
  EXPECT_FALSE(Same(sheetAt(100), sheetAt(144)));
}

TEST(Compare, LooksOnlyAtRegionsInHalfSizeCoordinates) {
  const cv::Mat page = Page(1);
  // The hole at (700, 40) with radius 8 lies at (350, 20) with radius 4 in half-size coordinates,
  // so only the second region of the last call holds it. One differing region is enough to fail,
  // though the whole picture passes.
  const cv::Mat marked = Punched(page, {{700, 40}}, 8);
  const KRect elsewhere{0, 100, 400, 550};
  EXPECT_TRUE(Same(page, marked));
  EXPECT_TRUE(Same(page, marked, {elsewhere}));
  EXPECT_FALSE(Same(page, marked, {elsewhere, {330, 0, 370, 40}}));
}

TEST(Compare, RefusesWhatCannotBeCompared) {
  const cv::Mat page = RandomImage({40, 40}, 3);
  EXPECT_FALSE(Same(page, AsGray(page)));
  EXPECT_FALSE(Same(page, page.rowRange(0, 39)));
  // Half of 40 is 20, so a right edge of 21 is already outside.
  EXPECT_FALSE(Same(page, page, {{0, 0, 21, 20}}));
  EXPECT_FALSE(Same(page, page, {{5, 5, INT_MAX, INT_MIN}}));
  EXPECT_FALSE(kcvCompare(Image(page), Image(page), kThreshold, nullptr, 1));
}

}  // namespace
}  // namespace kcv::test
