/*
 * Checks how the tracker makes quadrilaterals from masks, thins out lists of them and reports them
 * to the host. Polygons are drawn into a mask, and the quadrilateral recovered from it is compared
 * by overlap, since corners may shift slightly. The list functions edit their list in place, so
 * those tests compare the exact survivors and their order. The report test ends the path with the
 * change from working pixels to camera pixels.
 */
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "core/records.h"
#include "document/video/quad_from_contour.h"
#include "document/video/report.h"
#include "document/video/state.h"
#include "support/sheets.h"

namespace kcv::test {
namespace {

// Corners run clockwise from the top left, the order in which quadrilaterals are compared.
Quad2f Box(float left, float top, float right, float bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

cv::Mat MaskOf(const Contour& polygon) {
  cv::Mat mask = cv::Mat::zeros(700, 1000, CV_8UC1);
  cv::fillPoly(mask, std::vector{polygon}, 255);
  return mask;
}

// The polygons are what is left of one rectangle, from (100, 100) to (500, 400), after a notch or
// cut corners. Each must give that rectangle back, but only the whole one may claim to fill it.
TEST(QuadFromContour, RestoresASheetFromWhatIsLeftOfItsCorners) {
  const struct {
    const char* name;
    Contour polygon;
    bool fillsRectangle;
  } cases[] = {
      {"whole", {{100, 100}, {500, 100}, {500, 400}, {100, 400}}, true},
      {"four corners", {{100, 100}, {300, 250}, {500, 100}, {500, 400}, {100, 400}}, false},
      {"three corners", {{100, 100}, {350, 100}, {350, 250}, {500, 250}, {500, 400}, {100, 400}}, false},
      {"no corner",
       {{190, 100}, {410, 100}, {500, 190}, {500, 310}, {410, 400}, {190, 400}, {100, 310}, {100, 190}},
       false},
  };
  for (const auto& [name, polygon, fillsRectangle] : cases) {
    const std::vector<FoundQuad> found = QuadFromContour(MaskOf(polygon));
    ASSERT_EQ(found.size(), 1) << name;
    EXPECT_GT(Overlap(found[0].corners, Box(100, 100, 500, 400)), 0.99) << name;
    EXPECT_EQ(found[0].fillsRectangle, fillsRectangle) << name;
  }
}

TEST(QuadFromContour, CompletesAParallelogramFromTwoOppositeCorners) {
  // The top right corner is missing and the circle bites off the bottom left one, which leaves the
  // top left and bottom right to work from.
  cv::Mat mask = MaskOf({{100, 100}, {300, 100}, {300, 220}, {500, 220}, {500, 400}, {100, 400}});
  cv::circle(mask, {100, 400}, 15, 0, cv::FILLED);  // Just too much for the corner to snap.
  const std::vector<FoundQuad> found = QuadFromContour(mask);
  ASSERT_EQ(found.size(), 1);
  EXPECT_GT(Overlap(found[0].corners, Box(100, 100, 500, 400)), 0.94);
  // The diagonals of a parallelogram share their midpoint, so opposite corners have equal sums.
  // This holds exactly, however far the corners are from the sheet's.
  EXPECT_EQ(found[0].corners[0] + found[0].corners[2], found[0].corners[1] + found[0].corners[3]);
}

TEST(QuadFromContour, RefusesOtherShapes) {
  const Contour shapes[] = {
      {{100, 100}, {200, 100}, {200, 250}, {100, 250}},  // A tenth of the mask's width.
      {{100, 100}, {500, 100}, {500, 300}, {100, 300}},  // Twice as long as wide.
      {{100, 100}, {440, 100}, {500, 400}, {160, 400}},  // Sheared.
      {{300, 100}, {500, 400}, {100, 400}},
  };
  // The second point differs between the shapes, and so tells which one failed.
  for (const Contour& shape : shapes) EXPECT_THAT(QuadFromContour(MaskOf(shape)), testing::IsEmpty()) << shape[1];
}

TEST(QuadLists, OverlapsAreResolvedByOrderAndNesting) {
  const Quad2f sheet = Box(0, 0, 200, 200), crossing = Box(150, 50, 300, 150), inner = Box(50, 50, 100, 100);
  const Quad2f far = Box(500, 0, 600, 100), aroundFar = Box(400, -50, 620, 300);

  QuadList quads{crossing, far, sheet, inner, sheet};
  DropIntersectingQuads(quads);
  // The crossing box and the inner one give way to the sheet, one of the two equal sheets is left,
  // and the survivors keep their order.
  EXPECT_EQ(quads, (QuadList{far, sheet}));

  quads = {crossing, inner, aroundFar, Box(0, 400, 100, 500)};
  // The three that go cross a given quadrilateral, lie inside one, or enclose one. The given ones
  // are not changed.
  DropQuadsOverlappingOthers({sheet, far}, quads);
  EXPECT_EQ(quads, (QuadList{Box(0, 400, 100, 500)}));
}

TEST(QuadLists, SharedCornersTellDuplicatesFromNeighbours) {
  const Quad2f sheet = Box(0, 0, 200, 200), again = Box(5, 5, 205, 205), part = Box(0, 0, 100, 100);
  const Quad2f beside = Box(-205, 0, -5, 200), diagonal = Box(205, 205, 400, 400);
  // The part has its top left corner where the sheet has its own, and goes whichever comes first.
  // The neighbours also come within 5 pixels of the sheet's corners, but with other corners of
  // their own, and stay. Of two near copies the later stays.
  const std::pair<QuadList, QuadList> cases[] = {
      {{sheet, again}, {again}},
      {{part, sheet}, {sheet}},
      {{sheet, part}, {sheet}},
      {{sheet, beside}, {sheet, beside}},
      {{sheet, diagonal}, {sheet, diagonal}},
      {{sheet, sheet, diagonal, again}, {diagonal, again}},
  };
  // A copy, because the cases are constant and the list is edited in place.
  for (auto [quads, expected] : cases) {
    DropQuadsSharingCorners(quads);
    EXPECT_EQ(quads, expected);
  }
}

TEST(QuadLists, LostDocumentsDoNotPileUp) {
  QuadList tracked(1000, Box(0, 0, 200, 200)), lost;
  MoveLostQuads(tracked, lost, [](const Quad2f&) { return true; });
  EXPECT_TRUE(tracked.empty());
  EXPECT_THAT(lost.size(), testing::AllOf(testing::Gt(0), testing::Lt(100)));
}

TEST(Report, HoldsTheFirstHundredInTheCamerasPixels) {
  QuadList quads;
  for (int i = 0; i < 120; ++i) quads.push_back(Box(i, 10.2F, 999.6F, 700));
  const KRectRArray report = ReportQuads(quads, {.image = {}, .scale = 0.5}, {2000, 1500});
  EXPECT_EQ(report.count, 100);
  // The left edge tells the entries apart: number 99 starts at 99 / 0.5 = 198. The right edge,
  // 999.6 / 0.5 = 1999.2, becomes 1999, the last column of 2000.
  EXPECT_EQ(ToQuad(report.rects[99]), (Quad{{{198, 20}, {1999, 20}, {1999, 1400}, {198, 1400}}}));
}

}  // namespace
}  // namespace kcv::test
