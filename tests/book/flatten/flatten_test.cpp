/*
 * Covers the flattening of book photos, from the choice of a layout to the finished page. Some
 * tests make the whole trip in one call; others go step by step through a LandmarkRecord, which
 * EnsureCurve fills, CalculateEdge rebuilds from its key points, and Stretch and ShowCurve read.
 * Drawn books supply the true edges and page sizes to measure against. Blank pictures, null
 * pointers and wild records check what happens when there is nothing to flatten.
 */
#include <climits>
#include <cstring>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/book.h>

#include "book/landmarks/record.h"
#include "core/matrix.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// With -1 the layout is judged from the photo itself.
cv::Mat Flatten(const cv::Mat& photo, int layout = -1) {
  return TakePixels(kcvFlatteningResult(Image(photo), 0, layout, false, false));
}

// The share of pixels within 4 levels of the mat's colour, which tells how much background is left
// on a flat page.
double MatShare(const cv::Mat& picture) { return CountColour(picture, kMat, 4) / static_cast<double>(picture.total()); }

TEST(Layout, GoesByTheStripsAtBothSides) {
  // Dark strips on both sides mean layout 3, otherwise the brighter side decides. The last three
  // cases sit at the limits: 79 and 50 still pass as a dark pair, 80 and 51 are as far apart but
  // too bright, and 49 and 79 differ by 30 instead of 29.
  const struct {
    int left, right, layout;
  } cases[] = {{200, 30, 0}, {30, 200, 1}, {200, 200, 1}, {79, 50, 3}, {80, 51, 0}, {49, 79, 1}};
  for (const auto [left, right, layout] : cases) {
    cv::Mat photo(40, 200, CV_8UC1, 255);
    photo(cv::Rect(10, 10, 40, 20)) = left;
    photo(cv::Rect(150, 10, 40, 20)) = right;
    EXPECT_EQ(kcvBookStretch_JudgeAndSplit(Image(photo), -1), layout) << left << ' ' << right;
  }
  // At 49 columns the picture has no room for two strips like those above, and it gets layout 0.
  EXPECT_EQ(kcvBookStretch_JudgeAndSplit(Image(cv::Mat::zeros(40, 49, CV_8UC3)), -1), 0);
  // A layout that the caller names is handed back without a look at the picture, so null does no
  // harm; null with -1 gives -1.
  EXPECT_EQ(kcvBookStretch_JudgeAndSplit(nullptr, 7), 7);
  EXPECT_EQ(kcvBookStretch_JudgeAndSplit(nullptr, -1), -1);
}

TEST(Flattening, StraightensEachLayoutAndMirrorsNothing) {
  const struct {
    BookShot shot;
    int layout, pages;
  } cases[] = {{BookShot::kRightPage, 0, 1}, {BookShot::kLeftPage, 1, 1}, {BookShot::kSpread, 3, 2}};
  for (const auto [shot, layout, pages] : cases) {
    SCOPED_TRACE(layout);
    const Book book = DrawBook({.shot = shot});
    EXPECT_EQ(kcvBookStretch_JudgeAndSplit(Image(book.photo), -1), layout);
    const cv::Mat flat = Flatten(book.photo);
    KeepPicture(std::to_string(layout), flat);
    // Halving the bend of the printed rules is enough to pass, since the photo's own bend sets the
    // scale.
    EXPECT_LT(RuleBend(flat), RuleBend(book.photo) / 2);
    EXPECT_EQ(CountUnmirroredPages(flat), pages);
    EXPECT_NEAR(flat.rows, book.pageHeight, 0.1 * book.pageHeight);
    EXPECT_GT(flat.cols, 0.97 * pages * book.pageWidth);
    EXPECT_LT(MatShare(flat), 0.01);
    // Layout 2 gives the same pixels as -1 for each of the three shots, so it also leaves the
    // choice to the photo.
    EXPECT_TRUE(SamePixels(Flatten(book.photo, 2), flat));
  }
}

TEST(Flattening, TakesAGrayPhotoByItsOwnValues) {
  const cv::Mat photo = DrawBook({.rows = 800}).photo;
  const cv::Mat gray = MaxChannelGray(photo);
  // A gray photo and its three-channel copy must give the same values, and the next check wants
  // the colour photo's page size from its gray version too.
  EXPECT_TRUE(SamePixels(MaxChannelGray(Flatten(AsColour(gray))), Flatten(gray)));
  EXPECT_EQ(Flatten(gray).size(), Flatten(photo).size());
}

TEST(Flattening, CopiesAPictureWithoutAPage) {
  const cv::Mat blank(300, 1000, CV_8UC3, kMat);
  cv::Mat speck = blank.clone();
  speck(cv::Rect(100, 100, 90, 90)) = kPaper;
  for (const cv::Mat& photo : {blank, speck, RandomImage({1, 1}, 3)}) {
    for (const int layout : {0, 1}) {
      const Image image(photo);
      const Image copy(kcvFlatteningResult(image, 0, layout, false, false));
      EXPECT_TRUE(SamePixels(copy.Pixels(), photo));
      // The result needs a buffer of its own, or freeing one image would take the pixels from the
      // other. Both images are held here so that their addresses can be compared.
      EXPECT_NE(kcvGetImageData(copy), kcvGetImageData(image));
    }
  }

  // Without a layout the blank photo is treated as a spread: two halves of 538 columns with a
  // white band of 10 between them, 1086 columns from a photo of 1000.
  cv::Mat halves(300, 538 + 10 + 538, CV_8UC3, kMat);
  halves.colRange(538, 548) = cv::Scalar::all(255);
  EXPECT_TRUE(SamePixels(Flatten(blank), halves));
}

TEST(Curves, AreFoundOnePixelOffTheEdges) {
  for (const BookShot shot : {BookShot::kLeftPage, BookShot::kRightPage}) {
    const Book book = DrawBook({.shot = shot});
    const Image image(book.photo);
    LandmarkRecord record;
    ASSERT_TRUE(kcvBookStretch_EnsureCurve(image, &record, -1, false));
    // Drawing the curves changes the pixels of `image`, so the checks below rely on the record and
    // on the book's own geometry.
    KeepPicture(shot == BookShot::kLeftPage ? "left" : "right", TakePixels(kcvBookStretch_ShowCurve(image, &record)));

    const auto [upper, lower] = ReadCurves(&record);
    ASSERT_EQ(upper.size(), lower.size());
    EXPECT_TRUE(std::ranges::is_sorted(upper, {}, &cv::Point::x));
    EXPECT_GT(upper.back().x - upper.front().x, 0.8 * book.pageWidth);
    double offset = 0;
    for (std::size_t i = 0; i < upper.size(); ++i) {
      // The true edge is taken one column to the right of the point, because the curves lie a
      // pixel to the left of the page's edges as well as above them. About one row of distance at
      // the upper edge and two at the lower one average to the 1.5 expected below.
      const double above = book.UpperEdge(upper[i].x + 1) - upper[i].y;
      const double below = book.LowerEdge(lower[i].x + 1) - lower[i].y;
      ASSERT_LT(std::max(std::abs(above), std::abs(below)), 4) << i;
      offset += (above + below) / 2 / static_cast<double>(upper.size());
    }
    // The page's last row lies just above its lower edge, which adds half a row.
    EXPECT_NEAR(offset, 1.5, 0.4);

    const auto [upperKeys, lowerKeys] = ReadKeyPoints(&record);
    EXPECT_GT(upperKeys.size(), 8U);
    EXPECT_EQ(upperKeys.front(), upper.front());
    EXPECT_EQ(lowerKeys.back(), lower.back());
  }
}

TEST(Curves, FollowTheOperatorsCorrection) {
  const Book book = DrawBook({.shot = BookShot::kRightPage});
  const Image image(book.photo);
  LandmarkRecord record;
  ASSERT_TRUE(kcvBookStretch_EnsureCurve(image, &record, 0, false));
  // CalculateEdge has to come first: Stretch follows the curves, so a moved key point has no
  // effect until they are rebuilt.
  const auto stretchAlongKeyPoints = [&] {
    EXPECT_TRUE(kcvBookStretch_CalculateEdge(&record));
    return TakePixels(kcvBookStretch_Stretch(image, &record, 0));
  };
  const cv::Mat flat = stretchAlongKeyPoints();
  EXPECT_LT(RuleBend(flat), RuleBend(book.photo) / 2);
  EXPECT_EQ(CountUnmirroredPages(flat), 1);

  // Lifts a single key point by 25 rows, as an operator might drag it, which must put a visible
  // bend into the page.
  record.keys0[record.keys0Count * 2 / 3].y -= 25;
  const cv::Mat dented = stretchAlongKeyPoints();
  KeepPicture("flat", flat);
  KeepPicture("dented", dented);
  EXPECT_GT(RuleBend(dented), RuleBend(flat) + 10);
  EXPECT_TRUE(SamePixels(image.Pixels(), book.photo));
}

TEST(Curves, LeaveTheRecordAloneWithoutTwoMatchingEdges) {
  const cv::Mat blank(600, 800, CV_8UC3, kMat);
  cv::Mat wedge = blank.clone();
  // To the right of column 250 the lower edge jumps from row 550 up to row 200, so it does not
  // match the level upper edge.
  cv::fillConvexPoly(wedge, Contour{{50, 50}, {750, 50}, {750, 200}, {250, 200}, {250, 550}, {50, 550}}, kPaper);
  cv::Mat narrow = blank.clone();
  narrow(cv::Rect(100, 50, 95, 500)) = kPaper;
  // Every array and count holds a known value, and the comparison of raw bytes below would show
  // even a partial write.
  const LandmarkRecord untouched{{{1, 2}}, {{3, 4}}, {{5, 6}}, {{7, 8}}, 1, 1, 1, 1};
  for (const cv::Mat& photo : {blank, wedge, narrow, RandomImage({3, 3}, 1)}) {
    LandmarkRecord record = untouched;
    EXPECT_FALSE(kcvBookStretch_EnsureCurve(Image(photo), &record, 0, false));
    EXPECT_EQ(std::memcmp(&record, &untouched, sizeof record), 0);
  }
}

TEST(Curves, AreRebuiltColumnByColumn) {
  const struct {
    EdgeCurves keyPoints, curves;
  } cases[] = {
      {{{{0, 10}, {4, 14}, {8, 10}}, {{5, 0}, {2, 9}, {5, 7}}},
       {{{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 13}, {6, 12}, {7, 11}}, {{5, 0}, {2, 9}, {3, 8}, {4, 7}}}},
      // Each line passes a whole row at columns 3 and 6, and keeps it.
      {{{{0, 10}, {6, 8}}, {{0, 100}, {9, 97}}},
       {{{0, 10}, {1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 8}},
        {{0, 100}, {1, 99}, {2, 99}, {3, 99}, {4, 98}, {5, 98}, {6, 98}, {7, 97}, {8, 97}}}},
  };
  // The last key point never becomes a curve point, so the first upper curve ends at column 7 and
  // not at 8. A line that runs back to the left adds only its start: (5, 0) is followed at once by
  // (2, 9). Between key points rows are rounded down, as 10 - 1/3 becomes 9 at column 1.
  for (const auto& [keyPoints, curves] : cases) {
    LandmarkRecord record;
    WriteKeyPoints(record, keyPoints);
    ASSERT_TRUE(kcvBookStretch_CalculateEdge(&record));
    const auto [upper, lower] = ReadCurves(&record);
    EXPECT_EQ(upper, curves.upper);
    EXPECT_EQ(lower, curves.lower);
    EXPECT_EQ(ReadKeyPoints(&record), keyPoints);
  }
}

TEST(Curves, AreDrawnIntoTheInput) {
  const Image image(cv::Mat::zeros(200, 200, CV_8UC3));
  LandmarkRecord record;
  WriteCurves(record, {{{30, 50}, {100, 60}, {170, 50}}, {}});
  const Image shown(kcvBookStretch_ShowCurve(image, &record));
  // The image that comes back shares the input's pixels.
  EXPECT_EQ(kcvGetImageData(shown), kcvGetImageData(image));
  const cv::Mat_<cv::Vec3b> pixels = image.Pixels();
  EXPECT_EQ(pixels(60, 100), cv::Vec3b(0, 255, 0));
  // Two red discs of radius 15 cover about 1414 pixels. The middle point was still green above, so
  // they mark the ends of the curve.
  EXPECT_NEAR(CountColour(pixels, {0, 0, 255}), 2 * CV_PI * 15 * 15, 50);
}

TEST(Curves, OfAWildRecordDoNoHarm) {
  const cv::Mat photo = RandomImage({60, 40}, 3);
  const Image image(photo);
  LandmarkRecord record;
  // A record without points and a null record are treated alike: there is nothing to stretch, and
  // the picture is shown without curves.
  for (LandmarkRecord* empty : {&record, static_cast<LandmarkRecord*>(nullptr)}) {
    EXPECT_EQ(kcvBookStretch_Stretch(image, empty, 0), nullptr);
    EXPECT_TRUE(SamePixels(TakePixels(kcvBookStretch_ShowCurve(image, empty)), photo));
  }
  EXPECT_FALSE(kcvBookStretch_CalculateEdge(nullptr));
  EXPECT_FALSE(kcvBookStretch_EnsureCurve(image, nullptr, 0, false));

  // Neighbouring key points lie at opposite ends of the int range, so a plain difference of their
  // columns would overflow. The counts claim far more points than were written.
  for (int i = 0; i < 30; ++i) record.keys0[i] = record.keys1[i] = {i % 2 == 0 ? INT_MIN : INT_MAX, INT_MAX};
  record.keys0Count = record.keys1Count = INT_MAX;
  ASSERT_TRUE(kcvBookStretch_CalculateEdge(&record));
  // The rebuilt curve stops at 5000 points, however long the lines between the key points are.
  EXPECT_EQ(record.curve0Count, 5000);
  EXPECT_EQ(kcvBookStretch_Stretch(image, &record, 0), nullptr);
  EXPECT_TRUE(SamePixels(TakePixels(kcvBookStretch_ShowCurve(image, &record)), photo));
}

TEST(GlassPlate, CropsThePageAloneAndBlackensItsInput) {
  for (const bool rightSide : {false, true}) {
    // Without an arch the page lies flat, so it can be cropped and needs no stretching.
    const Book book = DrawBook({.shot = rightSide ? BookShot::kLeftPage : BookShot::kRightPage, .arch = 0});
    const int gutter = cvRound(book.gutter);
    // A left page has the facing page to the right of its gutter and a right page has it to the
    // left. The number of these columns is passed on as the width to black out.
    const cv::Range facingPage = rightSide ? cv::Range(gutter, book.photo.cols) : cv::Range(0, gutter);
    const Image image(book.photo);
    const cv::Mat page = TakePixels(kcvBookStretch_GlassPlate(image, rightSide, facingPage.size()));
    ASSERT_FALSE(page.empty());
    KeepPicture(rightSide ? "left" : "right", page);
    EXPECT_NEAR(page.cols, book.pageWidth, 0.02 * book.pageWidth);
    EXPECT_NEAR(page.rows, book.pageHeight, 0.02 * book.pageHeight);
    EXPECT_EQ(CountUnmirroredPages(page), 1);
    EXPECT_LT(MatShare(page), 0.01);

    book.photo.colRange(facingPage).setTo(0);
    EXPECT_TRUE(SamePixels(image.Pixels(), book.photo));
    // A width beyond the picture blackens all of it and leaves no page to return. This call has to
    // come after the comparison above, as it wipes the same image.
    EXPECT_EQ(kcvBookStretch_GlassPlate(image, rightSide, INT_MAX), nullptr);
    EXPECT_EQ(cv::norm(image.Pixels()), 0);
  }
}

}  // namespace
}  // namespace kcv::test
