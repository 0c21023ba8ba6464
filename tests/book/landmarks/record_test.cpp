/*
 * Checks that curves written to a landmark record and read back stay within its fixed lists, even
 * when the stored counts are absurd.
 */
#include "book/landmarks/record.h"

#include <climits>

#include <gtest/gtest.h>

namespace kcv::test {
namespace {

TEST(LandmarkRecord, KeepsWithinItsListsWhateverTheCounts) {
  LandmarkRecord record;
  WriteKeyPoints(record, {Contour(31, {3, 4}), Contour(1, {5, 6})});
  WriteCurves(record, {Contour(6000, {1, 2}), {}});
  EXPECT_EQ(record.curve0Count, 5000);
  EXPECT_EQ(record.curve1[0].x, 0);
  EXPECT_EQ(ReadKeyPoints(&record), (EdgeCurves{Contour(30, {3, 4}), Contour(1, {5, 6})}));

  // Reading clamps the counts too: INT_MAX yields 5000 points and INT_MIN none.
  record.curve0Count = INT_MAX;
  record.curve1Count = INT_MIN;
  EXPECT_EQ(ReadCurves(&record), (EdgeCurves{Contour(5000, {1, 2}), {}}));
  EXPECT_EQ(ReadCurves(nullptr), EdgeCurves());
}

}  // namespace
}  // namespace kcv::test
