/*
 * Feeds page edges, built from short lists of slopes, to the steps that split an outline, repair
 * and balance its edges, trim their ends and pick key points. The expected values are mostly the
 * first and last column that survive, set close to the limits where a step changes its decision.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "book/flatten/curve.h"
#include "book/flatten/editing.h"
#include "book/flatten/outline.h"
#include "book/flatten/repair.h"
#include "book/flatten/trim.h"

namespace kcv::test {
namespace {

// A run of `steps` columns in which the row changes by `rise` at each one: {10, -2} climbs 20 rows
// over 10 columns.
struct Slope {
  int steps;
  int rise;
};

// One point for each column.
Contour Edge(const std::vector<Slope>& slopes, cv::Point start = {0, 200}) {
  // The start point comes on top of the steps, so {{399, 0}} gives 400 points, in columns 0 to
  // 399.
  Contour edge{start};
  for (const auto [steps, rise] : slopes) {
    for (int step = 0; step < steps; ++step) edge.push_back(edge.back() + cv::Point(1, rise));
  }
  return edge;
}

// The first and the last column.
using Columns = std::pair<int, int>;
Columns Extent(const Contour& edge) { return {edge.front().x, edge.back().x}; }

TEST(Outline, SplitsIntoThePiecesBetweenGaps) {
  const auto split = [](int columns, const std::vector<int>& dents) {
    Contour outline;
    for (int x = 0; x < columns; ++x) {
      // Two points for each column: the lower edge at row 90 and the upper edge at row 0, or at
      // row 31 where there is a dent.
      outline.insert(outline.end(), {{x, 90}, {x, std::ranges::count(dents, x) > 0 ? 31 : 0}});
    }
    return SplitPageContour(outline, {{{-3, -3}, {99, 0}, {99, 90}, {0, 90}}});
  };
  EXPECT_FALSE(split(10, {}));
  EXPECT_TRUE(split(11, {}));
  const EdgeCurves edges = split(100, {10, 20, 70, 80}).value();
  // Four dents cut the upper edge into five pieces, and the longest, between the dents at 20 and
  // 70, is kept. The undented lower edge stays whole but for its last columns.
  EXPECT_EQ(Extent(edges.upper), Columns(21, 68));
  EXPECT_EQ(Extent(edges.lower), Columns(0, 97));
}

TEST(EdgeRepair, CutsAtJumpsNotchesAndReversals) {
  const struct {
    const char* name;
    std::vector<Slope> slopes;
    Columns kept;
  } cases[] = {
      {"level", {{399, 0}}, {0, 394}},
      {"small jump in the tail", {{300, 0}, {1, 3}, {98, 0}}, {0, 394}},
      {"jump in the tail", {{300, 0}, {1, 4}, {98, 0}}, {0, 300}},
      {"notch", {{20, 0}, {10, 2}, {10, -2}, {359, 0}}, {30, 394}},
      {"cliff before a notch", {{10, 0}, {1, 6}, {9, 0}, {10, 2}, {10, -2}, {359, 0}}, {10, 394}},
      {"gentle notch", {{20, 1}, {20, -1}, {359, 0}}, {20, 394}},
      {"ripple", {{10, 1}, {20, -1}, {369, 0}}, {0, 394}},
  };
  for (auto [name, slopes, kept] : cases) {
    for (const PageEdge side : {PageEdge::kUpper, PageEdge::kLower}) {
      Contour edge = Edge(slopes);
      // Flips the rows about row 200 according to the side, so that one list of slopes serves both
      // edges.
      for (cv::Point& point : edge) point.y = 200 - Outward(side) * (point.y - 200);
      CleanEdgeCurve(edge, side);
      EXPECT_EQ(Extent(edge), kept) << name;
    }
  }
}

TEST(EdgeRepair, ContinuesTheSlopeIntoTheHead) {
  Contour edge = Edge({{15, 0}, {1, 9}, {75, -1}, {200, 0}});
  ReshapeEdgeHead(edge);
  EXPECT_EQ(edge[16].y, 209);
  EXPECT_EQ(edge[0].y, 209 + 16);  // 16 to the power of 1.25, at half a row for each column.
}

TEST(EdgeRepair, GivesSlopesMorePoints) {
  // Each row between two neighbours gets a point in the column of the first one; the last point of
  // the input is left out.
  EXPECT_EQ(FillVerticalGaps({{0, 0}, {1, 3}, {2, 1}}), (Contour{{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 2}}));

  const Contour sloping = Edge({{2, 1}, {2, 0}}, {0, 0});
  // Eleven points face five, and the six that are missing, shared between two sloping points, make
  // three copies of each. In the next check only one is missing, which gives no copy, and the
  // sloping points drop out.
  EXPECT_EQ(BalanceEdgePair({Edge({{10, 0}}), sloping}).lower,
            (Contour{{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {3, 2}}));
  EXPECT_EQ(BalanceEdgePair({sloping, Edge({{5, 0}})}).upper, (Contour{{2, 2}, {3, 2}}));
}

TEST(EdgeTrimming, CutsSteepAndUnmatchedHeads) {
  EdgeCurves edges{Edge({{12, -2}, {400, 0}}), Edge({{20, 0}, {3, 4}, {400, 0}})};
  EXPECT_TRUE(TrimEdgeHeads(edges));
  EXPECT_EQ(edges.upper.front().x, 12);
  EXPECT_EQ(edges.lower.front().x, 23);

  edges = {Edge({{105, 0}}, {150, 0}), Edge({{400, 0}})};
  EXPECT_TRUE(TrimEdgeHeads(edges));
  EXPECT_EQ(edges.lower.front().x, 155);
  // This upper edge has 105 points and is refused, while the one above passed with 106.
  edges = {Edge({{104, 0}}), Edge({{400, 0}})};
  EXPECT_FALSE(TrimEdgeHeads(edges));
}

TEST(EdgeTrimming, CutsSteepTailsAlike) {
  const Contour drooping = Edge({{570, 0}, {29, 1}});
  // Level edges may end at different columns. Once a tail is steep, both are cut to nearly the
  // same column: 799 comes down to 572 beside a drooping edge cut at 573.
  const struct {
    const char* name;
    EdgeCurves edges;
    EdgePair<int> ends;
  } cases[] = {
      {"level", {Edge({{599, 0}}), Edge({{450, 0}})}, {599, 450}},
      {"both steep", {drooping, drooping}, {578, 578}},
      {"one steep and longer", {Edge({{499, 0}}), drooping}, {499, 499}},
      {"one steep, the other longer", {drooping, Edge({{799, 0}})}, {573, 572}},
  };
  for (auto [name, edges, ends] : cases) {
    EXPECT_TRUE(TrimEdgeTails(edges)) << name;
    EXPECT_EQ(edges.upper.back().x, ends.upper) << name;
    EXPECT_EQ(edges.lower.back().x, ends.lower) << name;
  }
}

TEST(EdgeTrimming, CutsHooksOnlyAtTheBorder) {
  // An upper edge that starts at column 20 loses its 30 columns of hook, and the lower edge loses
  // as many points; one column further in, nothing is cut.
  for (const auto& [start, trimmed] : {Columns(20, 50), Columns(21, 21)}) {
    EdgeCurves edges{Edge({{30, -1}, {1, 1}, {200, 0}}, {start, 50}), Edge({{40, 0}, {200, 1}})};
    TrimSpineHooks(edges, 400);
    EXPECT_EQ(edges.upper.front().x, trimmed);
    EXPECT_EQ(edges.lower.front().x, trimmed - start);
  }
}

TEST(KeyPoints, CrowdWhereTheCurveSlopes) {
  const Contour level = PickCurveKeyPoints(Edge({{999, 0}}));
  ASSERT_EQ(level.size(), 25U);
  EXPECT_EQ(level[1].x, 41);
  EXPECT_EQ(level[2].x, 83);
  // A sloping start pulls the second key point in from column 41 to 16.
  EXPECT_EQ(PickCurveKeyPoints(Edge({{100, 1}, {899, 0}}))[1].x, 16);
}

}  // namespace
}  // namespace kcv::test
