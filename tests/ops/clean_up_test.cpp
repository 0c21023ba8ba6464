/*
 * Checks the operations that find edges, filter noise, remove specks and dust, and darken text.
 * Most scenes are synthetic, with marks of known size and place, so the expected result is a
 * number or the clean picture itself. Operations that work in place are given an Image whose
 * Pixels are read afterwards, while those that return a new image go through TakePixels.
 * Comparisons at a threshold of 128 look at ink against paper and ignore changes of shade.
 */
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/matrix.h"
#include "core/text_curve.h"
#include "support/blemishes.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

cv::Mat Plain(cv::Size size, int level) { return {size, CV_8UC1, cv::Scalar(level)}; }

int InkIn(const cv::Mat& image, const cv::Rect& area) { return cv::countNonZero(AsGray(image(area)) < 128); }

TEST(DetectEdge, EachModeSeesItsOwnEdges) {
  cv::Mat scene(40, 40, CV_8UC3, cv::Scalar::all(50));
  scene(cv::Rect(20, 20, 20, 20)) = cv::Scalar::all(110);
  // The step is 110 - 50 = 60. Modes 0 and 1 give 4 * 60 + 1 = 241 across one direction of edge
  // and the flat value 1 along the other; mode 2 gives half of 240, plus 1, for both.
  const struct {
    int mode, channels, flat, atLeftEdge, atTopEdge;
  } cases[] = {{0, 3, 1, 241, 1}, {1, 3, 1, 1, 241}, {2, 3, 1, 121, 121}, {3, 1, 0, 60, 60}, {4, 1, 0, 255, 255}};
  for (const auto [mode, channels, flat, atLeftEdge, atTopEdge] : cases) {
    const cv::Mat edges = TakePixels(kcvDetectEdge(Image(scene), mode));
    const auto peak = [&](const cv::Rect& area) { return cv::norm(edges(area), cv::NORM_INF); };
    ASSERT_EQ(edges.channels(), channels) << mode;
    EXPECT_EQ(peak({0, 0, 10, 10}), flat) << mode;
    // This strip crosses the square's left edge at column 20, and the next one its top edge at row
    // 20.
    EXPECT_EQ(peak({15, 30, 10, 1}), atLeftEdge) << mode;
    EXPECT_EQ(peak({30, 15, 1, 10}), atTopEdge) << mode;
  }
  EXPECT_EQ(kcvDetectEdge(Image(scene), 5), nullptr);
}

TEST(Noise, EachModeSpreadsADotItsOwnWay) {
  cv::Mat dot = Plain({31, 31}, 0);
  dot.at<std::uint8_t>(15, 15) = 255;
  const auto spread = [&](int mode) {
    const Image image(dot);
    EXPECT_TRUE(kcvNoise(image, mode));
    return cv::boundingRect(image.Pixels()).width;
  };
  // Width 0 means that the dot is gone. Mode 9 still reports success but leaves the dot at its
  // single pixel.
  EXPECT_EQ((std::vector{spread(0), spread(1), spread(2), spread(3), spread(9)}), (std::vector{0, 3, 5, 7, 1}));

  cv::Mat step = Plain({40, 40}, 30);
  step.colRange(20, 40) = 220;
  const Image noisy(Noisy(step, 5));
  EXPECT_TRUE(kcvNoise(noisy, 4));
  // Mode 4 must smooth the noise to within 3 levels without blurring the step from 30 to 220.
  EXPECT_TRUE(SamePixels(noisy.Pixels(), step, 3));
}

TEST(RemoveNoise, EqualsThatManyClosings) {
  const cv::Mat pixels = RandomImage({23, 9}, 3);
  for (const int size : {0, 1, 2, 3, 4, 18, 60}) {
    for (const int passes : {-1, 1, 3, INT_MAX}) {
      cv::Mat expected = pixels.clone();
      // Negative passes leave the loop unentered, so the image must stay unchanged. INT_MAX is
      // compared with 50 passes, which relies on an image of 23 by 9 no longer changing by then.
      for (int pass = 0; pass < std::min(passes, 50); ++pass) {
        // For size 0 the kernel is empty and OpenCV uses a 3 by 3 one, so sizes 0 and 3 must
        // agree.
        cv::morphologyEx(expected, expected, cv::MORPH_CLOSE, cv::Mat::ones(size, size, CV_8UC1));
      }
      const Image image(pixels);
      EXPECT_TRUE(kcvRemoveNoise(image, passes, size));
      EXPECT_TRUE(SamePixels(image.Pixels(), expected)) << passes << " passes of size " << size;
    }
  }
  EXPECT_TRUE(kcvRemoveNoise(Image(pixels), 1, INT_MAX));
  EXPECT_FALSE(kcvRemoveNoise(Image(pixels), 1, -1));
}

TEST(Specks, GoUpToTheSizeOfTheModeAndStrokesStay) {
  cv::Mat page = Plain({3000, 3000}, 220);
  const std::vector<cv::Rect> marks{{100, 100, 1, 1},   {200, 100, 4, 4},   {300, 100, 6, 6},
                                    {400, 100, 12, 12}, {500, 100, 16, 16}, {600, 100, 4, 60}};
  for (const cv::Rect& mark : marks) page(mark) = 30;
  // The marks are ordered so that those before firstToStay must vanish. Mode 2 takes the first
  // four, up to 12 by 12, but keeps the 16 by 16 one and the stroke of 4 by 60.
  for (const auto& [mode, firstToStay] : {std::pair(7, 1), std::pair(1, 2), std::pair(2, 4)}) {
    const Image image(page);
    EXPECT_EQ(kcvDeletePointInBW(image, mode), 0);
    const cv::Mat cleaned = image.Pixels();
    // The paper of level 220 must come out pure white.
    EXPECT_EQ(cleaned.at<std::uint8_t>(0, 0), 255);
    for (int i = 0; i < std::ssize(marks); ++i) {
      EXPECT_EQ(InkIn(cleaned, marks[i]) > 0, i >= firstToStay) << "mode " << mode << ", " << marks[i];
    }
  }
}

TEST(Specks, ASmallImageIsDoneAndAnUnfitOneReported) {
  cv::Mat small = Plain({100, 100}, 255);
  small(cv::Rect(20, 0, 30, 100)) = 0;
  const Image image(small);
  EXPECT_EQ(kcvDeletePointInBW(image, 2), 0);
  EXPECT_TRUE(SamePixels(image.Pixels(), small));

  const cv::Mat pixels = RandomImage({50, 50}, 3);
  const Image colour(pixels);
  // Three channels are reported as 2; an image one pixel high and a null one are both reported as
  // 1. The refused colour image keeps its pixels.
  EXPECT_EQ(kcvDeletePointInBW(colour, 1), 2);
  EXPECT_TRUE(SamePixels(colour.Pixels(), pixels));
  EXPECT_EQ(kcvDeletePointInBW(Image(Plain({500, 1}, 0)), 1), 1);
  EXPECT_EQ(kcvDeletePointInBW(nullptr, 1), 1);
}

TEST(Dust, GoesAndTheTextStays) {
  for (const cv::Size size : {cv::Size(1200, 1500), cv::Size(2300, 2000)}) {
    cv::Mat clean = DrawTextPage(size);
    cv::rectangle(clean, cv::Rect(50, 50, size.width - 100, size.height - 100), kInk, 4);
    // This speck becomes part of the expected picture, so it must survive 10 pixels from the left
    // edge, whereas the one 25 pixels from the right edge must go.
    clean = Punched(clean, {{10, 300}}, 2);  // Too near the edge.
    const Image image(Punched(clean, {{90, 400}, {700, 100}, {size.width - 25, 900}}, 2));
    EXPECT_TRUE(kcvRmoveDust(image, 0, 40));
    KeepPicture(std::to_string(size.width), image.Pixels());
    EXPECT_TRUE(SamePixels(AsGray(image.Pixels()) < 128, AsGray(clean) < 128)) << size;
  }
}

TEST(Dust, IsNotTheTextInATable) {
  cv::Mat table = Plain({800, 800}, 230);
  for (int top = 100; top < 700; top += 150) {
    for (int left = 100; left < 700; left += 150) {
      cv::rectangle(table, {left, top}, {left + 150, top + 150}, 30, 2);
      cv::putText(table, "7 a 4", {left + 25, top + 85}, cv::FONT_HERSHEY_SIMPLEX, 1.1, 30, 2, cv::LINE_AA);
    }
  }
  // The only dust lies left of the table, which starts at column 100. The characters are small and
  // stand apart within closed cells, yet must all stay.
  const Image image(Punched(table, {{50, 400}}, 2));
  EXPECT_TRUE(kcvRmoveDust(image, 0, 40));
  EXPECT_TRUE(SamePixels(image.Pixels() < 128, table < 128));
}

TEST(Dust, LargerThanTheLimitStays) {
  const cv::Mat dusty = Punched(Plain({600, 600}, 230), {{300, 300}}, 6);
  // The speck outlasts a limit of 30 but not 80. Negative limits do not act alike: -1 and INT_MIN
  // remove it, while -200 keeps it.
  for (const auto& [limit, stays] : {std::pair(30, true), std::pair(80, false), std::pair(INT_MAX, false),
                                     std::pair(-1, false), std::pair(-200, true), std::pair(INT_MIN, false)}) {
    const Image image(dusty);
    EXPECT_TRUE(kcvRmoveDust(image, 0, limit));
    EXPECT_EQ(InkIn(image.Pixels(), {0, 0, 600, 600}) > 0, stays) << limit;
  }
}

TEST(TextEnhancementBW, FindsInkOfAnyColourAndDarkensOnlyThat) {
  // Two channels of this ink are brighter than the paper's 238, so only the lowest channel, 120,
  // sets it apart.
  const cv::Mat page = DrawTextPage({600, 800}, {.ink = {120, 240, 240}});
  const cv::Mat scan = Shaded(page, 0.7);
  const cv::Mat mask = TakePixels(kcvTextEnhancementBW(Image(scan), 1, true));
  KeepPicture("mask", mask);
  EXPECT_EQ(cv::countNonZero(mask & (MinChannelGray(page) < 150)), 0);
  cv::Mat bare = MinChannelGray(page) == 238;
  // Three erosions keep the check 3 pixels away from any ink, which leaves the mask free to go
  // either way at the soft rims of the letters.
  cv::erode(bare, bare, cv::Mat(), {-1, -1}, 3);
  EXPECT_EQ(cv::countNonZero(~mask & bare), 0);

  cv::Mat expected;
  cv::LUT(scan, TextEnhancementTable(MinChannelGray(scan)), expected);
  // The mask is set on paper, so this puts the scan's own pixels back there and leaves the curve
  // on the ink alone. The factor of 5 has no part in the expected colours.
  scan.copyTo(expected, mask);
  EXPECT_TRUE(SamePixels(TakePixels(kcvTextEnhancementBW(Image(scan), 5, false)), expected));
}

TEST(TextEnhancementBW, ScalesGrayTextWithoutWrapping) {
  cv::Mat page = Plain({200, 200}, 220);
  page(cv::Rect(90, 20, 8, 160)) = 180;  // The curve takes this to 57.
  const auto strokeAt = [&](float factor) {
    return TakePixels(kcvTextEnhancementBW(Image(page), factor, false)).at<std::uint8_t>(100, 93);
  };
  // From 51, a factor of 2.5 gives 127.5, cut to 127, and 6 gives 306, which must stop at 255 and
  // not wrap to 50.
  EXPECT_EQ(strokeAt(1), 51);
  EXPECT_EQ(strokeAt(2.5F), 127);
  EXPECT_EQ(strokeAt(6), 255);
}

}  // namespace
}  // namespace kcv::test
