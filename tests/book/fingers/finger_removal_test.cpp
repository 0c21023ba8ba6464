/*
 * Runs finger removal over drawn pages and compares the result with the input, either pixel by
 * pixel or by counting pixels near a colour. A thumb, a picture beside a thumb, a coloured block
 * and a coloured strip each call for another outcome: clearing, sparing, refusing or cutting off.
 * The first test also checks that the input stays as it was.
 */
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

// The margins are 100 pixels wide.
cv::Mat PageWithThumbs() {
  cv::Mat page = DrawTextPage({1000, 1400});
  // Both ellipses are centred on a side border, so only half of each shows, reaching 70 columns
  // into its margin.
  for (const int x : {0, page.cols}) cv::ellipse(page, {x, 700}, {70, 45}, 0, 0, 360, kSkin, cv::FILLED);
  return page;
}

TEST(FingerRemoval, ClearsTheMarginThatItIsToldAndNothingElse) {
  const cv::Mat page = PageWithThumbs();
  const Image image(page);
  for (const int mode : {0, 1, 2}) {
    const cv::Mat cleared = TakePixels(kcvBookStretch_FingerRemoval(image, mode));
    // Mode 2 clears the right margin, modes 0 and 1 the left one; the thumb on the other side has
    // to survive.
    const cv::Range margin = mode == 2 ? cv::Range(900, 1000) : cv::Range(0, 100);
    const cv::Range rest = mode == 2 ? cv::Range(0, 900) : cv::Range(100, 1000);
    EXPECT_EQ(CountColour(cleared.colRange(margin), kPaper, 40), 100 * page.rows) << mode;
    EXPECT_TRUE(SamePixels(cleared.colRange(rest), page.colRange(rest))) << mode;
  }
  EXPECT_TRUE(SamePixels(image.Pixels(), page));
}

TEST(FingerRemoval, SparesAPictureBesideTheThumb) {
  const Book book = DrawBook({.thumb = true, .illustration = true});
  const cv::Mat flat = TakePixels(kcvBookStretch_landamarksStretch_left(Image(book.photo)));
  KeepPicture("flat", flat);
  EXPECT_EQ(CountColour(flat, kSkin), 0);
  const int printed = CountColour(book.photo, kIllustration);
  EXPECT_NEAR(CountColour(flat, kIllustration), printed, 0.1 * printed) << "the flat page is a little smaller";
}

TEST(FingerRemoval, IsVetoedByColourThatItWouldOnlyPartlyCover) {
  cv::Mat page = PageWithThumbs();
  // The block covers columns 12 to 211, so it begins inside the left margin and runs on past its
  // end at 100.
  page(cv::Rect(12, 400, 200, 200)) = cv::Scalar(250, 250, 120);
  EXPECT_TRUE(SamePixels(TakePixels(kcvBookStretch_FingerRemoval(Image(page), 0)), page));
}

TEST(FingerRemoval, CutsOffAColouredStripAlongTheMargin) {
  for (const auto& [top, bottom] : {std::pair(60, 60), {40, 65}, {30, 85}}) {
    cv::Mat page = DrawTextPage({1000, 1400});
    cv::fillConvexPoly(page, std::vector<cv::Point>{{0, 0}, {top, 0}, {bottom, 1399}, {0, 1399}}, kIllustration);
    const cv::Mat cut = TakePixels(kcvBookStretch_FingerRemoval(Image(page), 0));
    ASSERT_EQ(cut.size(), page.size());
    EXPECT_EQ(CountColour(cut.colRange(10, 1000), kIllustration), 0) << top;
    // At most 85 columns wide, the strip hides no print, so more ink at an unchanged page size
    // means that the remaining page was enlarged.
    EXPECT_GT(CountColour(cut, kInk, 100), CountColour(page, kInk, 100)) << top;
  }
}

TEST(FingerRemoval, LeavesGrayTinyAndThinPicturesAlone) {
  for (const cv::Mat& page : {AsGray(PageWithThumbs()), cv::Mat(1000, 19, CV_8UC3, kSkin),
                              cv::Mat(4000, 20, CV_8UC3, kSkin), cv::Mat(20, 4000, CV_8UC3, kSkin)}) {
    EXPECT_TRUE(SamePixels(TakePixels(kcvBookStretch_FingerRemoval(Image(page), 2)), page)) << page.size();
  }
  EXPECT_EQ(TakePixels(kcvBookStretch_FingerRemoval(Image(RandomImage({20, 20}, 3)), 0)).size(), cv::Size(20, 20));
}

}  // namespace
}  // namespace kcv::test
