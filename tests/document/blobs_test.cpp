/*
 * Checks how black areas are found, merged and sorted. The search is compared with OpenCV's flood
 * fill as a slower reference, while merging and sorting use small hand-made rectangles whose
 * results depend on the order of the input.
 */
#include "document/blobs.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "support/page.h"

namespace kcv::test {
namespace {

using testing::ElementsAre;

TEST(Blobs, AreThoseOfFloodFillsStartedColumnByColumn) {
  for (const cv::Size size : {cv::Size(61, 47), cv::Size(1, 30), cv::Size(30, 1)}) {
    cv::Mat_<std::uint8_t> image = RandomImage(size, 1) / 128;  // A quarter are 0; the others are 1 or 2.
    // The search has to come before the loops, because the fills overwrite the image.
    const std::vector<Blob> blobs = FindBlackBlobs(image);
    std::size_t count = 0;
    for (int x = 0; x < image.cols; ++x) {
      for (int y = 0; y < image.rows; ++y) {
        if (image(y, x) != 0) continue;
        cv::Rect rect;
        // Filling with 255 keeps a blob from being started twice; the 8 also joins pixels that
        // touch at a corner.
        const int area = cv::floodFill(image, {x, y}, 255, &rect, 0, 0, 8);
        EXPECT_EQ(blobs.at(count).rect, rect);
        // The index advances here, after both checks, so the order of the blobs is tested too.
        EXPECT_EQ(blobs.at(count++).area, area);
      }
    }
    EXPECT_EQ(blobs.size(), count);
    EXPECT_TRUE(FindBlackBlobRects(image).empty());
  }
  EXPECT_THAT(FindBlackBlobRects(cv::Mat::zeros(3, 5, CV_8UC1)), ElementsAre(cv::Rect(0, 0, 5, 3)));
  EXPECT_TRUE(FindBlackBlobs({}).empty());
}

TEST(Blobs, MergeUntilNoneTouch) {
  const std::vector<cv::Rect> rects{{0, 0, 10, 10}, {30, 0, 10, 10}, {10, 0, 20, 5}, {41, 0, 5, 5}};
  // The first and third share the edge x = 10 and merge. The result now reaches the second at x =
  // 30, but that takes another pass. The last starts at 41, one pixel beyond the final edge at 40,
  // and stays apart.
  EXPECT_THAT(MergeOverlappingRectsOnce(rects), ElementsAre(cv::Rect(0, 0, 30, 10), rects[1], rects[3]));
  EXPECT_THAT(MergeOverlappingRects(rects), ElementsAre(cv::Rect(0, 0, 40, 10), rects[3]));

  // The last only touches the first, which lies far left of those between them.
  const std::vector<cv::Rect> lateComer{{0, 0, 10, 10}, {5, 30, 5, 5}, {50, 0, 5, 5}, {10, 0, 5, 5}};
  EXPECT_THAT(MergeOverlappingRectsOnce(lateComer), ElementsAre(cv::Rect(0, 0, 15, 10), lateComer[1], lateComer[2]));
}

TEST(Blobs, SortIntoReadingOrderAlongSlantingLines) {
  const cv::Rect a(3, 4, 10, 10), b(30, 0, 10, 10), c(0, 34, 10, 10), d(27, 30, 10, 10);
  // Sorting by the top edge alone would put b before a and d before c, and by the left edge c
  // before a and d before b, so small offsets within a line must not count.
  EXPECT_THAT(SortRectsReadingOrder({d, b, c, a}, ReadingOrder::kByRows), ElementsAre(a, b, c, d));
  EXPECT_THAT(SortRectsReadingOrder({d, b, c, a}, ReadingOrder::kByColumns), ElementsAre(a, c, b, d));
}

}  // namespace
}  // namespace kcv::test
