#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/book.h>

#include "book/landmarks/edge_map.h"
#include "book/landmarks/edge_split.h"
#include "book/landmarks/gutter.h"
#include "book/landmarks/record.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// 36 landmarks on each true edge, from the gutter to the outer side, which lies in `direction` of it.
void ExpectOnTrueEdges(const LandmarkRecord& record, const Book& book, int direction, int firstColumn = 0) {
  const double workingPixel = book.photo.rows > 2000 ? 2 : 1;
  const EdgeCurves curves = ReadCurves(&record);
  for (const PageEdge edge : kBothEdges) {
    ASSERT_EQ(curves[edge].size(), 36);
    EXPECT_NEAR(firstColumn + curves[edge].front().x, book.gutter, 7 * workingPixel);
    EXPECT_NEAR(firstColumn + curves[edge].back().x, book.gutter + direction * book.pageWidth, 3 * workingPixel);
    for (const cv::Point point : curves[edge]) {
      const int x = firstColumn + point.x;
      EXPECT_NEAR(point.y, edge == PageEdge::kUpper ? book.UpperEdge(x) : book.LowerEdge(x), 2.5 * workingPixel) << x;
    }
  }
}

EdgeCurves FindPage(const cv::Mat& photo, BookShot shot = BookShot::kLeftPage) {
  LandmarkRecord record;
  const Image image(photo);
  KImage* const page = image;
  kcvBookStretch_Getlandamarks(shot == BookShot::kLeftPage ? page : nullptr,
                               shot == BookShot::kRightPage ? page : nullptr, &record, &record);
  KeepPicture("found", TakePixels(kcvBookStretch_CurveShow(page, &record)));
  return ReadCurves(&record);
}

TEST(Landmarks, LieOnTheTrueEdgesAtEveryWorkingScale) {
  for (const int rows : {800, 1500, 2600}) {
    SCOPED_TRACE(rows);
    const Book left = DrawBook({.shot = BookShot::kLeftPage, .rows = rows, .thumb = true});
    const Book right = DrawBook({.shot = BookShot::kRightPage, .rows = rows, .thumb = true});
    LandmarkRecord leftPage, rightPage;
    kcvBookStretch_Getlandamarks(Image(left.photo), Image(right.photo), &leftPage, &rightPage);
    ExpectOnTrueEdges(leftPage, left, -1);
    ExpectOnTrueEdges(rightPage, right, 1);

    const Book spread = DrawBook({.shot = BookShot::kSpread, .rows = rows, .thumb = true});
    LandmarkRecord leftHalf, rightHalf;
    kcvBookStretch_Getlandamarks_double(Image(spread.photo), &leftHalf, &rightHalf);
    ExpectOnTrueEdges(leftHalf, spread, -1);
    ExpectOnTrueEdges(rightHalf, spread, 1, 2 * spread.photo.cols / 5);
  }
}

TEST(Landmarks, BridgeADarkClipNearAnOuterCorner) {
  Book book = DrawBook();
  cv::rectangle(book.photo, cv::Rect(230, 100, 50, 120), kMat, cv::FILLED);
  cv::rectangle(book.photo, cv::Rect(250, 1270, 50, 120), kMat, cv::FILLED);
  const EdgeCurves curves = FindPage(book.photo);
  ASSERT_EQ(curves.upper.size(), 36);
  for (const cv::Point point : curves.upper) EXPECT_NEAR(point.y, book.UpperEdge(point.x), 12) << point.x;
  for (const cv::Point point : curves.lower) EXPECT_NEAR(point.y, book.LowerEdge(point.x), 12) << point.x;
}

TEST(Landmarks, EndAtThePageAndNotAtTheStackBeneathIt) {
  struct Case {
    BookShot shot;
    int rows;
    int stackWidth;
  };
  // On this right page the lower corner is placed by the outer side as measured in the picture.
  for (const Case& example : {Case{BookShot::kLeftPage, 1500, 70}, Case{BookShot::kRightPage, 1399, 100}}) {
    SCOPED_TRACE(example.rows);
    Book book = DrawBook({.shot = example.shot, .rows = example.rows});
    const int outwards = example.shot == BookShot::kLeftPage ? -1 : 1;
    const int side = cvRound(book.gutter + outwards * book.pageWidth);
    const int top = cvRound(book.UpperEdge(side));
    const int bottom = cvRound(book.LowerEdge(side));
    const int stackSide = side + outwards * example.stackWidth;
    const Contour stack{{side, top}, {stackSide, top + 28}, {stackSide, bottom - 28}, {side, bottom}};
    cv::fillConvexPoly(book.photo, stack, kPaper * 0.9);
    const EdgeCurves curves = FindPage(book.photo, example.shot);
    ASSERT_EQ(curves.upper.size(), 36);
    EXPECT_NEAR(curves.upper.back().x, side, 12);
    EXPECT_NEAR(curves.lower.back().x, side, 12);
  }
}

TEST(Landmarks, AreOnlyTheCornersWhenAnEdgeCurlsNearTheGutter) {
  Book book = DrawBook();
  cv::rectangle(book.photo, cv::Rect(700, 100, 60, 160), kMat, cv::FILLED);
  const EdgeCurves curves = FindPage(book.photo);
  ASSERT_EQ(curves.upper.size(), 2);
  ASSERT_EQ(curves.lower.size(), 2);
  EXPECT_NEAR(curves.upper.front().x, book.gutter, 7);
  EXPECT_NEAR(curves.lower.back().x, book.gutter - book.pageWidth, 3);
  EXPECT_NEAR(curves.lower.back().y - curves.upper.back().y, book.pageHeight, 25);
}

TEST(Landmarks, LeaveTheRecordAloneWhereThereIsNoBook) {
  const EdgeCurves earlier{{{1, 2}}, {{3, 4}}};
  const cv::Mat flatSheet = DrawBook({.rows = 1100, .arch = 0}).photo;
  for (const cv::Mat& photo : {flatSheet, cv::Mat(600, 500, CV_8UC3, kMat), cv::Mat(1, 1, CV_8UC1, 255),
                               cv::Mat(2, 9000, CV_8UC3, kPaper), cv::Mat(9000, 2, CV_8UC3, kPaper), cv::Mat()}) {
    LandmarkRecord record;
    WriteCurves(record, earlier);
    kcvBookStretch_Getlandamarks(Image(photo), nullptr, &record, &record);
    EXPECT_EQ(ReadCurves(&record), earlier) << photo.size();
  }
}

TEST(PageOutline, LosesRunsOfUpToTwentyPixels) {
  const cv::Rect kept(10, 10, 21, 21);
  cv::Mat expected = cv::Mat::zeros(120, 120, CV_8UC1);
  expected(kept) = 255;
  cv::Mat mask = expected.clone();
  mask(cv::Rect(50, 10, 20, 40)) = 255;
  mask(cv::Rect(10, 60, 40, 20)) = 255;
  FillShortRunGaps(mask, 20);
  EXPECT_TRUE(SamePixels(mask, expected));
}

TEST(PageOutline, MustHaveTheProportionsOfAPage) {
  const auto isPage = [](int upperWidth, int lowerWidth, int gutterHeight, int outerHeight) {
    return CheckEdgeCurves({{{0, 0}, {-upperWidth, 0}}, {{0, gutterHeight}, {-lowerWidth, outerHeight}}});
  };
  EXPECT_TRUE(isPage(300, 300, 899, 899));
  EXPECT_FALSE(isPage(300, 300, 900, 900));
  EXPECT_TRUE(isPage(1000, 1150, 1000, 800));
  EXPECT_FALSE(isPage(1000, 1160, 1000, 800));
  EXPECT_FALSE(isPage(1000, 1150, 1000, 790));
  EXPECT_FALSE(isPage(300, 300, 290, 290));
  EXPECT_FALSE(isPage(0, 0, 400, 400));
}

TEST(GutterCorners, AreWhereThePageStepsUpFromALowerOne) {
  EdgeCurves edges;
  for (int x = 1050; x >= 100; --x) {
    const int step = x <= 980 ? 8 : 0;
    edges.upper.emplace_back(x, 50 - step);
    edges.lower.emplace_back(x, 950 + step);
  }
  const EdgePair<int> corners = FindGutterCorners(edges, {1200, 1000});
  EXPECT_EQ(edges.upper[corners.upper].x, 980);
  EXPECT_EQ(edges.lower[corners.lower].x, 980);
}

// Edges that narrow towards the gutter at x = 1050, on a picture 1200 wide, and step up from a lower page at x = 980.
// The search for that step follows the columns from 900 on. The upper edge's ends at the first point left of them,
// while the lower edge's passes over such points and leaves out the lower edge's outermost point.
// The last case has a level upper edge and a lower edge that ends at x = 940, below its next point: a crest at the
// lower edge's outer end stands for no crest, so the search for this page's crest goes on to x = 999. The valley then
// runs only from there to the facing page's crest at x = 1001, where both corners are found.
TEST(GutterCorners, AreSoughtOnEachEdgeByItsOwnRule) {
  EdgeCurves narrowing;
  for (int x = 1050; x >= 100; --x) {
    const int inwards = x <= 980 ? -8 : (x - 980) / 5;
    narrowing.upper.emplace_back(x, 50 + inwards);
    narrowing.lower.emplace_back(x, 950 - inwards);
  }
  EdgeCurves raisedOuterEnd;
  for (int x = 1199; x >= 100; --x) raisedOuterEnd.upper.emplace_back(x, 50);
  for (int x = 1199; x > 940; --x) raisedOuterEnd.lower.emplace_back(x, 950 + (std::min(x, 989) - 941) / 2);
  raisedOuterEnd.lower.emplace_back(940, 960);
  struct Case {
    const char* what;
    EdgeCurves edges;
    EdgePair<cv::Point> corners;
  };
  Case cases[] = {{"stray point on the lower edge", narrowing, {{980, 42}, {980, 958}}},
                  {"stray point on the upper edge", narrowing, {{1049, 63}, {980, 958}}},
                  {"lower edge ending at its step", narrowing, {{980, 42}, {1050, 936}}},
                  {"lower edge ending below its next point", raisedOuterEnd, {{1001, 50}, {1001, 974}}}};
  cases[0].edges.lower.insert(cases[0].edges.lower.begin() + 21, {850, 950});
  cases[1].edges.upper.insert(cases[1].edges.upper.begin() + 21, {850, 50});
  cases[2].edges.lower.resize(1050 - 980 + 1);
  for (const Case& example : cases) {
    const EdgePair<int> corners = FindGutterCorners(example.edges, {1200, 1000});
    EXPECT_EQ(example.edges.upper[corners.upper], example.corners.upper) << example.what;
    EXPECT_EQ(example.edges.lower[corners.lower], example.corners.lower) << example.what;
  }
}

// An upper edge over the gutter of a left page on a picture 1200 wide, from x = 1199 to 100: level at row 40 up to its
// crest at x = 950, level at row 51 beyond the facing page's crest at x = 1084, and between the two `below` points
// under the chord that joins the crests, one of them 2.9 pixels under it, and the rest above it.
Contour UpperEdgeOverGutter(int below) {
  const auto chord = [](int x) { return 40 + (x - 950) * 11.0 / 134; };
  Contour edge;
  int shallow = below - 3;
  for (int x = 1199; x >= 100; --x) {
    int y = 0;
    if (x >= 1084) {
      y = 51;
    } else if (x <= 950) {
      y = 40;
    } else if (x == 1083 || x == 951) {
      y = (x == 1083 ? 51 : 40) + 2;  // Ends the walk to the crest.
    } else if (x == 1000) {
      y = cvFloor(chord(x)) + 3;
    } else {
      y = cvFloor(chord(x)) + (shallow-- > 0 ? 1 : -1);
    }
    edge.emplace_back(x, y);
  }
  return edge;
}

// Half of the 134 points from one crest to the other must lie under the chord. The upper edge counts the facing
// page's crest among them, which lies a hair on the page's side of its chord; the lower edge counts only the points
// between the crests.
TEST(GutterDip, IsWeighedOnEachEdgeByItsOwnRule) {
  const auto mirrored = [](Contour edge) {
    for (cv::Point& point : edge) point.y = 1000 - point.y;
    return edge;
  };
  struct Case {
    int upperBelow;
    int lowerBelow;
    bool dips;
  };
  for (const Case& example : {Case{66, 133, true}, Case{65, 133, false}, Case{133, 66, false}, Case{133, 67, true}}) {
    const EdgeCurves edges{UpperEdgeOverGutter(example.upperBelow), mirrored(UpperEdgeOverGutter(example.lowerBelow))};
    EXPECT_EQ(DipsAtGutter(edges, 1200), example.dips) << example.upperBelow << " " << example.lowerBelow;
  }
}

}  // namespace
}  // namespace kcv::test
