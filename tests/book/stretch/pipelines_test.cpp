/*
 * Runs the whole landmark flattening, from a drawn photograph of a book to flat pages, through the
 * calls for a left page, a right page and a spread. One table pairs each call with its kind of
 * photograph and the number of pages expected, and the first three tests loop over it. The others
 * cover a spread with one page hidden, two further entry points and the joining of two flat pages.
 */
#include "book/stretch/pipelines.h"

#include <gtest/gtest.h>

#include <kcv/book.h>

#include "core/matrix.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

const struct {
  const char* name;
  BookShot shot;
  KImage* (*flatten)(KImage*);
  int pages;
} kShots[] = {{"left", BookShot::kLeftPage, kcvBookStretch_landamarksStretch_left, 1},
              {"right", BookShot::kRightPage, kcvBookStretch_landamarksStretch_right, 1},
              {"spread", BookShot::kSpread, kcvBookStretch_landamarksStretch_double, 2}};

TEST(LandmarkFlattening, GivesStraightUprightPagesWithoutThumbsOrMat) {
  for (const auto& [name, shot, flatten, pages] : kShots) {
    for (const int rows : {800, 1500, 2600}) {
      const std::string scene = name + std::to_string(rows);
      SCOPED_TRACE(scene);
      const Book book = DrawBook({.shot = shot, .rows = rows, .thumb = true});
      const Image photo(book.photo);
      const cv::Mat flat = TakePixels(flatten(photo));
      KeepPicture(scene, flat);

      EXPECT_NEAR(flat.cols, pages * book.pageWidth, 0.05 * flat.cols);
      EXPECT_NEAR(flat.rows, book.pageHeight, 20);
      EXPECT_LT(RuleBend(flat), RuleBend(book.photo) / 3);
      EXPECT_EQ(CountUnmirroredPages(flat), pages);
      EXPECT_EQ(CountColour(flat, kSkin), 0);
      EXPECT_EQ(CountColour(flat.rowRange(0, flat.rows / 20), kMat, 100), 0);
      // Flattening must not write to its input, so the handle is compared with the drawing it was
      // made from.
      EXPECT_TRUE(SamePixels(photo.Pixels(), book.photo));
    }
  }
}

TEST(LandmarkFlattening, TreatsAGrayPhotographLikeAColourOne) {
  for (const auto& [name, shot, flatten, pages] : kShots) {
    const cv::Mat photo = DrawBook({.shot = shot, .rows = 800}).photo;
    const cv::Mat gray = TakePixels(flatten(Image(AsGray(photo))));
    const cv::Mat expected = AsGray(TakePixels(flatten(Image(photo))));
    ASSERT_EQ(gray.size(), expected.size()) << name;
    // The L1 norm divided by the pixel count is the mean difference, which must stay below 5 grey
    // levels.
    EXPECT_LT(cv::norm(gray, expected, cv::NORM_L1) / gray.total(), 5) << name;
  }
}

TEST(LandmarkFlattening, HandsBackAPictureWithoutABook) {
  const Image mat(cv::Mat(300, 400, CV_8UC3, kMat));
  for (const auto& [name, shot, flatten, pages] : kShots) {
    // Equal data pointers show that the picture comes back without its pixels being copied.
    EXPECT_EQ(kcvGetImageData(Image(flatten(mat))), kcvGetImageData(mat)) << name;
    EXPECT_FALSE(flatten(nullptr)) << name;
  }
}

TEST(LandmarkFlattening, OfASpreadGivesTheOnlyPageItFinds) {
  Book book = DrawBook({.shot = BookShot::kSpread, .rows = 1000});
  // Paints the left 38 hundredths of the columns in the mat's colour, which leaves one page to
  // find.
  book.photo.colRange(0, book.photo.cols * 38 / 100) = kMat;
  const cv::Mat flat = TakePixels(kcvBookStretch_landamarksStretch_double(Image(book.photo)));
  EXPECT_NEAR(flat.cols, book.pageWidth, 30);
  EXPECT_EQ(CountUnmirroredPages(flat), 1);
}

TEST(LandmarkFlattening, HasASecondNameAndACopyingSibling) {
  const Image photo(DrawBook({.rows = 600}).photo);
  EXPECT_TRUE(SamePixels(TakePixels(kcvLab_Mat(photo)), TakePixels(kcvBookStretch_landamarksStretch_left(photo))));
  const Image copy(kcvLab_IplImage(photo));
  EXPECT_TRUE(SamePixels(copy.Pixels(), photo.Pixels()));
  EXPECT_NE(kcvGetImageData(copy), kcvGetImageData(photo));
}

TEST(JoinedPages, TakeTheLeftHeightAndTheNarrowerWidth) {
  const cv::Mat left = RandomImage({70, 100}, 3);
  // Brought to the left height, the gray page is 60 * 100 / 80 = 75 wide. The left page's 70 is
  // narrower, so both get 70 columns and the right half has 70 * 100 = 7000 pixels.
  const cv::Mat wider = JoinPages({left, cv::Mat(80, 60, CV_8UC1, 9)});
  ASSERT_EQ(wider.size(), cv::Size(140, 100));
  EXPECT_TRUE(SamePixels(wider.colRange(0, 70), left));
  EXPECT_EQ(CountColour(wider.colRange(70, 140), cv::Scalar::all(9), 0), 7000);

  const cv::Mat right = RandomImage({50, 100}, 3, 2);
  cv::Mat expected;
  // Here the right page is the narrower, and the left one is cut to its first 50 columns, not
  // scaled.
  cv::hconcat(left.colRange(0, 50), right, expected);
  EXPECT_TRUE(SamePixels(JoinPages({left, right}), expected));
}

}  // namespace
}  // namespace kcv::test
