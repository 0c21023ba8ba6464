/*
 * Flattens drawn book pages between landmarks that travel through records owned by the caller, and
 * draws such curves on pictures. The fixture first has the edges of a left and a right page
 * detected into two records. The tests then hand these, edited copies or handmade ones to the
 * stretch call and judge the pixels or the handle that comes back. Each page takes two records,
 * and curves in the second replace those in the first.
 */
#include <climits>

#include <gtest/gtest.h>

#include <kcv/book.h>

#include "book/landmarks/record.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

LandmarkRecord RecordOf(const EdgeCurves& curves) {
  LandmarkRecord record;
  WriteCurves(record, curves);
  return record;
}

class HostLandmarks : public testing::Test {
 protected:
  // Members are initialised before this body runs, so the photographs and records declared below
  // already exist here.
  HostLandmarks() { kcvBookStretch_Getlandamarks(left_, right_, &leftFound_, &rightFound_); }

  KImage* StretchLeft(const LandmarkRecord& first, const LandmarkRecord& second, bool removeFingers = false) const {
    return kcvBookStretch_landamarksStretch(left_, right_, &first, &second, &none_, &none_, removeFingers);
  }

  // The thumbs give removeFingers something to remove.
  const Image left_{DrawBook({.shot = BookShot::kLeftPage, .rows = 1000, .thumb = true}).photo};
  const Image right_{DrawBook({.shot = BookShot::kRightPage, .rows = 1000, .thumb = true}).photo};
  LandmarkRecord leftFound_;
  LandmarkRecord rightFound_;
  // Holds no curves, which has the same effect as a null record.
  const LandmarkRecord none_;
};

TEST_F(HostLandmarks, FlattenEitherPageOrBoth) {
  const struct {
    const LandmarkRecord *left, *right;
    KImage* rightImage;
    // A page counts only if it has both a photograph and landmarks, so the last case, with no
    // right photograph, expects 1.
    int pages;
  } cases[] = {{&leftFound_, &none_, right_, 1},
               {nullptr, &rightFound_, right_, 1},
               {&leftFound_, &rightFound_, right_, 2},
               {&leftFound_, &rightFound_, nullptr, 1}};
  for (const auto& [left, right, rightImage, pages] : cases) {
    for (const bool removeFingers : {false, true}) {
      const cv::Mat flat =
          TakePixels(kcvBookStretch_landamarksStretch(left_, rightImage, left, nullptr, right, &none_, removeFingers));
      EXPECT_EQ(CountUnmirroredPages(flat), pages);
      EXPECT_LT(RuleBend(flat), RuleBend(right_.Pixels()) / 3);
      // Skin must vanish when removal is asked for and must remain when it is not.
      EXPECT_EQ(CountColour(flat, kSkin) == 0, removeFingers);
    }
  }
}

TEST_F(HostLandmarks, FollowTheOperatorsEdits) {
  const cv::Mat unedited = TakePixels(StretchLeft(leftFound_, none_));
  EXPECT_TRUE(SamePixels(TakePixels(StretchLeft(leftFound_, leftFound_)), unedited));

  LandmarkRecord dented = leftFound_;
  // Moves one upper landmark 12 rows down, so the cut no longer follows the paper's edge there and
  // the printed rules come out bent.
  dented.curve0[18].y += 12;
  const cv::Mat edited = TakePixels(StretchLeft(leftFound_, dented));
  KeepPicture("dented", edited);
  EXPECT_EQ(CountUnmirroredPages(edited), 1);
  EXPECT_GT(RuleBend(edited), RuleBend(unedited) + 4);
}

TEST_F(HostLandmarks, OfAnyNumberAreMadeUsable) {
  EdgeCurves sparse;
  // The upper edge keeps five points and the lower one all of its own, so the two lists no longer
  // match in length and have to be paired anew.
  for (const int index : {0, 3, 7, 20, 35}) sparse.upper.push_back(ReadCurves(&leftFound_).upper[index]);
  sparse.lower = ReadCurves(&leftFound_).lower;
  const cv::Mat flat = TakePixels(StretchLeft(RecordOf(sparse), none_));
  EXPECT_LT(RuleBend(flat), RuleBend(left_.Pixels()) / 2);
}

TEST_F(HostLandmarks, ThatAreUnusableGiveBackTheCallersHandle) {
  const Contour line{{600, 900}, {100, 900}};
  Contour zigzag;
  // Fills the record's 5000 places with 2500 leftward runs of 800 columns; at one point a column
  // that would densify to two million points.
  for (int i = 0; i < 5000; ++i) zigzag.emplace_back(i % 2 == 0 ? 800 : 0, 100);
  // A single point, an edge without width, and ends whose difference overflows an int come before
  // the zigzag.
  for (const Contour& upper : {Contour{{600, 100}}, Contour{{600, 100}, {600, 200}},
                               Contour{{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}}, zigzag}) {
    EXPECT_EQ(StretchLeft(leftFound_, RecordOf({upper, line})), left_) << upper.back();
  }
  // One bad page decides the whole call: the left landmarks are good, yet the right handle itself
  // comes back.
  const LandmarkRecord stub = RecordOf({line, {{600, 100}}});
  EXPECT_EQ(kcvBookStretch_landamarksStretch(left_, right_, &leftFound_, &none_, &stub, &none_, true), right_);
}

TEST_F(HostLandmarks, ThatEncloseNothingLeaveThePageAsItIs) {
  const LandmarkRecord upsideDown = RecordOf({{{100, 900}, {600, 900}}, {{100, 100}, {600, 100}}});
  EXPECT_TRUE(SamePixels(
      TakePixels(kcvBookStretch_landamarksStretch(left_, right_, &none_, &none_, &upsideDown, &none_, false)),
      right_.Pixels()));

  // Without landmarks the result is a new handle, but it shares the right photograph's pixel
  // memory.
  const Image neither(kcvBookStretch_landamarksStretch(nullptr, right_, nullptr, nullptr, nullptr, nullptr, true));
  EXPECT_NE(neither, right_);
  EXPECT_EQ(kcvGetImageData(neither), kcvGetImageData(right_));
}

// The upper edge may bulge a fifteenth of the gutter's height, 410 / 15 rows, beyond its ends at row 100. Its landmark
// at x = 449 lies at row 127 + 1/3, which as a float point lies a few millionths of a row beyond that bound, so the
// page is taken for no page and flattened between level lines from x = 1700 to the last densified column, 101.
TEST(EditedLandmarks, ThatBulgeAHairBeyondTheEdgesEndsGiveLevelLines) {
  cv::Mat photo(700, 1800, CV_8UC3, kMat);
  photo(cv::Rect(101, 100, 1600, 411)) = kPaper;
  const Image page(photo);
  const LandmarkRecord record =
      RecordOf({{{1700, 100}, {750, 100}, {450, 127}, {435, 132}, {420, 127}, {120, 100}, {100, 100}},
                {{1700, 510}, {100, 510}}});
  const cv::Mat flat =
      TakePixels(kcvBookStretch_landamarksStretch(page, nullptr, &record, &record, nullptr, nullptr, false));
  // From column 1700 to 101 is 1599 columns, and from row 100 to 510 is 410 rows.
  ASSERT_EQ(flat.size(), cv::Size(1599, 410));
  EXPECT_EQ(CountColour(flat, kPaper, 2), flat.total());
}

TEST(LandmarkDisplay, MarksItsInputAndShiftsTheRightPageOfASpread) {
  const LandmarkRecord page = RecordOf({{{20, 20}, {100, 20}, {180, 20}}, {}});
  const LandmarkRecord lowerOnly = RecordOf({{}, {{20, 80}}});
  const cv::Vec3b red(0, 0, 255), green(0, 255, 0), yellow(0, 255, 255), black;
  // The right page's curves move 200 columns on a picture of 500 by 100, and not at all on a
  // square one.
  for (const auto& [rows, shift] : {std::pair(100, 200), {500, 0}}) {
    const Image spread(kcvCreate(500, rows, 3, 0, 0, 0));
    const cv::Mat_<cv::Vec3b> marked = TakePixels(kcvBookStretch_CurveShow_double(spread, &lowerOnly, &page));
    EXPECT_TRUE(SamePixels(spread.Pixels(), marked));
    EXPECT_EQ(marked(20, shift + 20), red);
    EXPECT_EQ(marked(20, shift + 60), green);
    EXPECT_EQ(marked(30, shift + 100), yellow);
    // The double display draws nothing for a left record with only a lower curve; the single
    // display marks that same point.
    EXPECT_EQ(marked(80, 20), black);
    EXPECT_EQ(TakePixels(kcvBookStretch_CurveShow(spread, &lowerOnly)).at<cv::Vec3b>(80, 20), red);
  }
}

TEST(LandmarkDisplay, DrawsOnlyTheVisiblePartOfFarFlungCurves) {
  Contour wild;
  for (int i = 0; i < 5000; ++i) wild.emplace_back(50, i % 2 == 0 ? INT_MIN : INT_MAX);
  const LandmarkRecord record = RecordOf({wild, {}});
  const cv::Mat marked = TakePixels(kcvBookStretch_CurveShow(Image(kcvCreate(100, 100, 3, 0, 0, 0)), &record));
  // The line passes through all 100 rows at column 50, so 1200 green pixels amount to a stroke
  // about 12 wide.
  EXPECT_NEAR(CountColour(marked, {0, 255, 0}), 1200, 200);
}

}  // namespace
}  // namespace kcv::test
