// The limits of the field readers, on small strips.
#include <gmock/gmock.h>

#include "recognition/omr/bubbles.h"
#include "recognition/omr/red_ink.h"
#include "support/page.h"

namespace kcv::test {
namespace {

using testing::ElementsAre;

const cv::Scalar kRed(40, 40, 240);

OmrRegion Strip(cv::Size size, const std::vector<cv::Rect>& dark, const std::vector<cv::Rect>& red = {}) {
  cv::Mat image(size, CV_8UC3, kPaper);
  for (const cv::Rect& rect : dark) image(rect) = kInk;
  for (const cv::Rect& rect : red) image(rect) = kRed;
  return OmrRegion(image);
}

TEST(OmrFields, ABubbleIsMarkedWhenItsInkSpansThreeFifthsOfItBothWays) {
  OmrRegion strip =
      Strip({256, 64}, {{20, 20, 20, 10}, {60, 20, 12, 6}, {100, 20, 12, 5}, {140, 20, 11, 6}, {180, 20, 20, 10}});
  const OmrBubbleGrid grid{{0.1F, 0.1F, 0.8F, 0.8F}, OptionDirection::kAcross, 1, 5};
  EXPECT_THAT(ReadOmrBubbleGrid(strip, {grid}, {20, 10}), ElementsAre(Answer{0, 1, 4}));
}

TEST(OmrFields, ABoxNeedsRedInOneHundredthOfItsMiddle) {
  // Boxes of 40 x 40 have a middle of 20 x 20: four red pixels, three, red around the edge, and pencil.
  OmrRegion strip = Strip({256, 64}, {{202, 10, 20, 20}}, {{20, 20, 4, 1}, {84, 20, 3, 1}, {128, 0, 40, 9}});
  std::vector<StripFraction> boxes;
  for (const float x : {0.0F, 0.25F, 0.5F, 0.75F}) boxes.emplace_back(x, 0, 40.0F / 256, 40.0F / 64);
  EXPECT_EQ(ReadOmrType2Field(strip, boxes), "Type2:1,0,0,0;");
}

TEST(OmrFields, ACountBarNeedsOneClearMark) {
  std::vector<cv::Rect> dividers;
  for (int divider = 0; divider < 28; ++divider) dividers.emplace_back(10 + divider * 20, 0, 2, 40);
  const auto stroke = [](int count, int length) { return cv::Rect(20 + (26 - count) * 20, 5, 3, length); };
  const std::pair<std::vector<cv::Rect>, std::string> cases[] = {{{stroke(26, 20)}, "Type3:26;"},
                                                                 {{stroke(1, 20)}, "Type3:1;"},
                                                                 {{stroke(9, 18), stroke(5, 20)}, "Type3:5;"},
                                                                 {{stroke(9, 29), stroke(5, 30)}, "Type3:0;"},
                                                                 {{}, "Type3:0;"}};
  for (const auto& [strokes, text] : cases) {
    OmrRegion bar = Strip({565, 40}, dividers, strokes);
    EXPECT_EQ(ReadOmrType3Field(bar), text);
  }
  OmrRegion undivided = Strip({565, 40}, {}, {stroke(26, 20)});
  EXPECT_EQ(ReadOmrType3Field(undivided), "Type3:0;");
}

TEST(OmrFields, AStripThatCouldNotBeCutOutReadsAsUnmarked) {
  OmrRegion missing(cv::Mat{});
  std::string id;
  EXPECT_EQ(ReadOmrIdField(missing, {}, {20, 10}, id), "ID:0000;");
  EXPECT_EQ(ReadOmrType2Field(missing, {{0, 0, 1, 1}}), "Type2:0;");
  EXPECT_EQ(ReadOmrType3Field(missing), "Type3:0;");
}

}  // namespace
}  // namespace kcv::test
