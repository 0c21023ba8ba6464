/*
 * Checks the search for a single document in a photo, and the crop made from it, on drawn sheets
 * that are shaded, split or perforated. FoundOverlap compares the outline found with the true one.
 */
#include "document/document_quad.h"

#include <gtest/gtest.h>

#include "document/tilted_sheets.h"

namespace kcv::test {
namespace {

double FoundOverlap(const cv::Mat& photo, const Sheet& sheet, const cv::Rect& region = {}) {
  const std::optional<DocumentQuad> found = FindDocumentQuad(photo, region);
  // Finding nothing counts as 0, so the tests for a minimum overlap fail without a special case.
  return found ? Overlap(OutlineOf(found->corners), OutlineOf(sheet)) : 0;
}

TEST(DocumentQuad, FindsAndCropsASheetInUnevenLight) {
  for (const auto& [sheet, photo] : TiltedSheets()) {
    SCOPED_TRACE(sheet);
    EXPECT_GT(FoundOverlap(Shaded(photo, 0.6), sheet), 0.97);
    EXPECT_TRUE(ShowsUpright(CropDocumentQuad(photo), sheet));
  }
}

TEST(DocumentQuad, JoinsTheHalvesOfAFoldedSheet) {
  const Sheet sheet{{320, 240}, {400, 260}};
  cv::Mat photo = DrawSheetsOnMat({640, 480}, {sheet});
  // The sheet spans 120 to 520. The part left of the gap covers 360 of 400 columns, or 0.9, so
  // 0.97 cannot be reached without the rest.
  photo.colRange(480, 490) = kMat;  // The narrow part counts only because it is near.
  photo(cv::Rect(490, 0, 100, 200)) = kMat;
  EXPECT_GT(FoundOverlap(photo, sheet), 0.97);
}

TEST(DocumentQuad, ReachesOutOverAStripeOfScrapsTooSmallToJoin) {
  const Sheet sheet{{320, 240}, {400, 260}};
  cv::Mat photo = DrawSheetsOnMat({640, 480}, {sheet});
  // Both loops cut the columns from 424 on into scraps of at most 24 x 24. The intact part alone
  // would give 304 / 400 = 0.76.
  for (int x = 424; x < 520; x += 32) photo.colRange(x, x + 8) = kMat;
  for (int y = 126; y < 370; y += 32) photo(cv::Rect(424, y, 100, 8)) = kMat;
  EXPECT_GT(FoundOverlap(photo, sheet), 0.95);
}

TEST(DocumentQuad, SearchesOnlyAValidRegion) {
  const Sheet large{{400, 450}, {500, 700}};
  const Sheet small{{1000, 500}, {300, 200}, 8};
  const cv::Mat photo = DrawSheetsOnMat({1280, 960}, {large, small});
  // This region reaches to x = 1750, past the width of 1280, and still counts, whereas the
  // negative start below makes the search use the whole photo.
  EXPECT_GT(FoundOverlap(photo, small, {750, 200, 1000, 600}), 0.95);
  EXPECT_EQ(FindDocumentQuad(photo, {-1, 200, 700, 600})->corners, FindDocumentQuad(photo)->corners);
}

TEST(DocumentQuad, FindsNothingInTheDark) {
  EXPECT_FALSE(FindDocumentQuad(cv::Mat::zeros(300, 400, CV_8UC3)));
  EXPECT_TRUE(CropDocumentQuad(cv::Mat::zeros(1, 3000, CV_8UC1)).empty());
  EXPECT_TRUE(CropDocumentQuad({}).empty());
}

}  // namespace
}  // namespace kcv::test
