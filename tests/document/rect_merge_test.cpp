/*
 * Feeds small sets of rotated rectangles to mergeRotatedRects and compares the results in order.
 * The cases show when two are joined, when one is dropped as a detail of another, and when both
 * stay.
 */
#include "document/rect_merge.h"

#include <gtest/gtest.h>

namespace kcv::test {
namespace {

using Rects = std::vector<cv::RotatedRect>;

cv::RotatedRect At(float x, float y, float width, float height, float angle = 0) {
  return {{x, y}, {width, height}, angle};
}

TEST(MergeRotatedRects, MergesPartsDropsDetailsAndLosesNoDocument) {
  struct Case {
    const char* name;
    Rects given;
    Rects expected;
  };
  // These three stand edge to edge, at x = 50, 150 and 250, each 100 wide.
  const cv::RotatedRect left = At(100, 200, 100, 200), middle = At(200, 200, 100, 200), right = At(300, 200, 100, 200);
  const cv::RotatedRect leftAndMiddle = At(150, 200, 200, 200);
  const cv::RotatedRect askew = At(260, 200, 80, 80, -20);
  // The stacked part at -90 has its 120 running vertically, from y = 300 to 420, so with left it
  // spans 100 to 420. In the chain the merged pair goes to the end and is not joined with right,
  // although they touch. Where each lies in the other, one must survive.
  const Case cases[] = {
      {"none", {}, {}},
      {"apart", {left, right}, {left, right}},
      {"a detail", {At(100, 200, 30, 30, -50), left}, {left}},
      {"side by side", {left, middle}, {leftAndMiddle}},
      {"the other way round", {middle, left}, {leftAndMiddle}},
      {"stacked, one described from its side", {At(100, 360, 120, 100, -90), left}, {At(100, 260, 100, 320)}},
      {"a detail of a merged part", {left, middle, At(90, 200, 30, 30)}, {leftAndMiddle}},
      {"tilted differently", {askew, middle}, {askew, middle}},
      {"a chain", {left, middle, right}, {right, leftAndMiddle}},
      {"each in the other", {At(100, 200, 98, 198), left}, {left}},
      {"identical", {left, left}, {left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rects merged = mergeRotatedRects(c.given);
    ASSERT_EQ(merged.size(), c.expected.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
      EXPECT_LT(cv::norm(merged[i].center - c.expected[i].center), 1) << merged[i].center;
      // Converting to cv::Size rounds, which absorbs small float errors; the angle has to match
      // exactly.
      EXPECT_EQ(cv::Size(merged[i].size), cv::Size(c.expected[i].size));
      EXPECT_EQ(merged[i].angle, c.expected[i].angle);
    }
  }
}

}  // namespace
}  // namespace kcv::test
