#include "book/landmarks/detours.h"

#include <gtest/gtest.h>

namespace kcv::test {
namespace {

// Columns `first` to `last`, both included, each at the row that `rowAt` gives.
template <class RowAt>
Contour Columns(int first, int last, RowAt rowAt) {
  Contour points;
  const int step = first < last ? 1 : -1;
  for (int x = first; x != last + step; x += step) points.emplace_back(x, rowAt(x));
  return points;
}

Contour Joined(Contour gutterSide, const Contour& outerSide) {
  gutterSide.insert(gutterSide.end(), outerSide.begin(), outerSide.end());
  return gutterSide;
}

TEST(EdgeDetours, GiveWayToTheirChordAtEveryColumn) {
  // Each edge lies at row 1000 from the gutter at column 1000 to its outer end at column 100, where a block 100 columns
  // wide stands 100 rows into the page. Its far side ends at row 998, so the chord runs from row 1000 at column 100 to
  // row 998 at column 200, and it passes row 999 at column 150. On the upper edge the chord also takes the place of
  // column 200, and ends with a second point in column 100 before the outer end, which stays.
  const auto level = [](int) { return 1000; };
  const auto lowerBlock = [](int x) {
    return x < 106 ? 1000 - 20 * (x - 100) : x < 196 ? 900 : 900 + 98 * (x - 195) / 5;
  };
  const auto upperBlock = [](int x) {
    return x < 106 ? 1000 + 20 * (x - 100) : x < 196 ? 1100 : 1100 - 102 * (x - 195) / 5;
  };
  const auto chord = [](int x) { return x > 150 ? 998 : x > 100 ? 999 : 1000; };

  EdgeCurves edges{Joined(Columns(1000, 201, level), Columns(200, 100, upperBlock)),
                   Joined(Columns(1000, 201, level), Columns(200, 100, lowerBlock))};
  StraightenEdgeDetours(edges, 1400);
  EXPECT_EQ(edges.lower, Joined(Columns(1000, 201, level), Columns(200, 100, chord)));
  EXPECT_EQ(edges.upper, Joined(Columns(1000, 201, level), Joined(Columns(199, 100, chord), {{100, 1000}})));
}

}  // namespace
}  // namespace kcv::test
