/*
 * Checks two ways of painting over a finger, on drawn pages and small synthetic images. In the
 * first group the library must find the thumb itself; in the second the caller names the rectangle
 * and how to fill it. Both work in place on a handle, so the tests compare its pixels with the
 * picture it was made from.
 */
#include <climits>

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <kcv/book.h>

#include "core/handles.h"
#include "core/matrix.h"
#include "support/book.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// A page that fills the frame, with a thumb over its left margin.
cv::Mat PageWithThumb() {
  cv::Mat page = DrawTextPage({800, 1000});
  // Centred on the left edge, so only the right half shows: columns 0 to 55, rows 460 to 540. The
  // expected width and the rectangles below rest on these numbers.
  cv::ellipse(page, {0, 500}, {55, 40}, 0, 0, 360, kSkin, cv::FILLED);
  return page;
}

cv::Rect ChangedArea(const cv::Mat& before, const cv::Mat& after) {
  return cv::boundingRect(MaxChannelGray(before != after));
}

TEST(FillFinger, PaintsAThumbOverInPlace) {
  const cv::Mat page = PageWithThumb();
  const Image image(page);
  ASSERT_TRUE(kcvFillFinger(image, 0, 5));
  const cv::Mat painted = image.Pixels();
  KeepPicture("painted", painted);
  EXPECT_EQ(CountColour(painted, kSkin, 10), 0);
  EXPECT_EQ(painted.at<cv::Vec3b>(500, 0), cv::Vec3b(238, 240, 217));

  const Image unextended(page);
  // `INT_MIN` acts as no extension and gives the base area; an extension of 5 must then begin 5
  // rows higher and end 4 rows lower, at the same width.
  ASSERT_TRUE(kcvFillFinger(unextended, 0, INT_MIN));
  const cv::Rect own = ChangedArea(page, unextended.Pixels());
  EXPECT_NEAR(own.width, 55 + 11, 1);
  EXPECT_EQ(ChangedArea(page, painted), cv::Rect(0, own.y - 5, own.width, own.height + 5 + 4));
  const Image extended(page);
  ASSERT_TRUE(kcvFillFinger(extended, 0, INT_MAX));
  EXPECT_EQ(ChangedArea(page, extended.Pixels()).height, page.rows - 1);
}

TEST(FillFinger, WritesIntoTheHandlesOwnBufferIfItHasOne) {
  const cv::Mat page = PageWithThumb();
  const Image image(page);
  // The new buffer is zero-filled and apart from the page, so the test can tell where the result
  // went: the page must stay as it was and the buffer must match an ordinary fill.
  image->data = new unsigned char[static_cast<std::size_t>(image->stride) * image->height]();
  ASSERT_TRUE(kcvFillFinger(image, 0, 5));
  EXPECT_TRUE(SamePixels(MatFromHandle(image), page));
  const Image ordinary(page);
  ASSERT_TRUE(kcvFillFinger(ordinary, 0, 5));
  EXPECT_TRUE(SamePixels(MatFromLocalMemory(image), ordinary.Pixels()));
}

TEST(FillFinger, LeavesOtherPagesAlone) {
  cv::Mat framed;
  cv::copyMakeBorder(PageWithThumb(), framed, 30, 30, 30, 30, cv::BORDER_CONSTANT, kMat);
  for (const cv::Mat& page : {DrawTextPage({400, 500}), framed, AsGray(PageWithThumb())}) {
    const Image image(page);
    // A colour page without a thumb at its edge counts as a success that changes nothing; a gray
    // page is refused.
    EXPECT_EQ(kcvFillFinger(image, 0, 5), page.channels() == 3);
    EXPECT_TRUE(SamePixels(image.Pixels(), page));
  }
}

TEST(RemoveFinger, CoversAThumbWithPaperOrAColour) {
  cv::Mat page = PageWithThumb();
  const Image image(page);
  ASSERT_TRUE(kcvBook_RemoveFiger(image, 0, 450, 60, 550, 20, -1, 0, 0));
  // The lower half starts one column into the rectangle.
  EXPECT_TRUE(SamePixels(image.Pixels().colRange(1, 800), DrawTextPage({800, 1000}).colRange(1, 800)));

  // Colours come as red, green, blue: 300 is clamped to 255 and, in OpenCV's order, lands last.
  ASSERT_TRUE(kcvBook_RemoveFiger(image, 0, 450, 60, 550, 20, 300, 20, 10));
  page(cv::Rect(0, 450, 60, 100)) = cv::Scalar(10, 20, 255);
  EXPECT_TRUE(SamePixels(image.Pixels(), page));
}

TEST(RemoveFinger, MirrorsTheNeighbouringRowsAndFades) {
  cv::Mat_<std::uint8_t> rows(40, 8);
  // A pixel's value is five times its row number, so a copied value names its source: 20 is row 4,
  // 160 is row 32.
  for (int y = 0; y < rows.rows; ++y) rows.row(y) = 5 * y;
  const auto fill = [&](int top, int bottom, int band) {
    const Image image(rows);
    EXPECT_TRUE(kcvBook_RemoveFiger(image, 2, top, 8, bottom, band, -1, -1, -1));
    return image.Pixels();
  };
  const auto column = [](const cv::Mat& image, int top, int bottom) {
    return std::vector<int>(image.col(4).rowRange(top, bottom));
  };
  const cv::Mat filled = fill(6, 30, 2);
  EXPECT_THAT(column(filled, 5, 12), testing::ElementsAre(25, 25, 20, 25, 25, 25, 20));
  EXPECT_THAT(column(filled, 17, 21), testing::ElementsAre(25, 25, 38, 51));
  EXPECT_THAT(column(filled, 28, 32), testing::ElementsAre(155, 160, 155, 155));
  EXPECT_THAT(column(fill(6, 30, 0), 6, 18), testing::Each(35));
  // Extreme bands must neither fail nor touch the two columns left of the rectangle.
  for (const int band : {INT_MIN, INT_MAX}) EXPECT_EQ(ChangedArea(rows, fill(0, 40, band)).x, 2);
}

TEST(RemoveFinger, RefusesARectangleThatIsThinOrOutside) {
  const cv::Mat page = RandomImage({20, 20}, 3);
  const Image image(page);
  // In turn: three pixels wide, three tall, starting at -1, ending past column 20, and so wide
  // that right minus left overflows an int.
  const KRect rects[] = {{0, 0, 3, 9}, {0, 0, 9, 3}, {-1, 0, 9, 9}, {9, 9, 21, 20}, {INT_MIN, 0, INT_MAX, 9}};
  for (const auto [left, top, right, bottom] : rects) {
    EXPECT_FALSE(kcvBook_RemoveFiger(image, left, top, right, bottom, 2, 0, 0, 0));
  }
  EXPECT_TRUE(SamePixels(image.Pixels(), page));
  EXPECT_FALSE(kcvBook_RemoveFiger(nullptr, 0, 0, 9, 9, 2, 0, 0, 0));
}

}  // namespace
}  // namespace kcv::test
