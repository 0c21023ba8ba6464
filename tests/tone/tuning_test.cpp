/*
 * Drives the interactive tuning windows, both with and without someone at the controls. The
 * preview functions are first called directly with trackbar positions, which needs no window. For
 * the real dialogs an Operator is created before the blocking call, and its callback moves a
 * trackbar, looks at the windows and presses a key.
 */
#include <string>

#include <gtest/gtest.h>

#include <kcv/tone.h>

#include "platform/window.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/screen.h"
#include "swatches.h"
#include "tone/tuning/tuning_modes.h"

namespace kcv::test {
namespace {

// Moves the lowest trackbar of a window most of the way to the right.
void RaiseLastTrackbar(const Operator& me, const std::string& title) {
  const cv::Mat view = me.Look(title);
  // The point is taken from the captured view, so it follows the window's size: at a width of 300
  // it lies at x = 270, 10 pixels above the bottom.
  me.MiddleClick(title, {view.cols * 9 / 10, view.rows - 10});
}

cv::Vec3b Centre(const cv::Mat& view) { return view.at<cv::Vec3b>(view.rows / 2, view.cols / 2); }

TEST(Tuning, FailsAtOnceWithoutADisplay) {
  const Image image(Flat({1, 2, 3}));
  EXPECT_EQ(kcvAdjustLevelCustom(image), nullptr);
  for (unsigned mode = 0; mode <= 7; ++mode) EXPECT_FALSE(kcvCustomWay(image, mode));
}

TEST(Tuning, EachTrackbarReachesItsOwnSetting) {
  struct Case {
    unsigned mode;
    std::vector<int> positions;  // The starting ones when empty.
    cv::Mat expected;
  };
  const cv::Mat source = Flat({50, 50, 200});
  const Image image(source);
  // Positions are given in trackbar order and aren't always the settings themselves: in mode 4,
  // positions 1 and 0 stand for 2 and 1. In mode 5 the first one picks the channels, 0 for all, 1
  // for red and 3 for blue. The 95 of mode 6 is the source's gray, 0.299 * 200 + 0.701 * 50 =
  // 94.85.
  const Case cases[] = {
      {0, {}, source},
      {0, {110, 50}, Flat({35, 35, 110})},
      {1, {}, source},
      {1, {1, 300, 50, 120}, TakePixels(kcvImgAdjust(image, 1, 300, 50, 120))},
      {2, {}, source},
      {2, {50, 200, 0}, Flat({0, 100, 100})},
      {3, {}, source},
      {3, {0, 100}, Flat({20, 20, 170})},
      {4, {}, TakePixels(kcvHalftone(image, 3, 0, 2, 0))},
      {4, {1, 3, 0, 0}, TakePixels(kcvHalftone(image, 2, 3, 1, 0))},
      {5, {}, source},
      {5, {0, 100, 200}, Flat({100, 100, 235})},
      {5, {1, 256, 0}, Flat({50, 50, 0})},
      {5, {3, 0, 256}, Flat({255, 50, 200})},
      {6, {}, FlatGray(95)},
      {6, {0, 20, 30}, FlatGray(230)},
  };
  for (const Case& c : cases) {
    const TuningMode mode = FindTuningMode(c.mode).value();
    std::vector<int> starts;
    for (const Trackbar& trackbar : mode.trackbars) starts.push_back(trackbar.start);
    EXPECT_TRUE(SamePixels(mode.preview(source, c.positions.empty() ? starts : c.positions), c.expected, 1))
        << &c - cases;
  }
}

TEST(Tuning, ShowsEachMoveAndKeepsTheResultOfSomeModes) {
  struct Case {
    unsigned mode;
    std::string title;
    bool kept;
  };
  const cv::Mat source = Flat({100, 120, 140}, {400, 300});
  for (const Case& c : {Case{0, "图像调整", false}, {3, "阴影高亮", true}}) {
    const Image image(source);
    cv::Mat shown;
    {
      const Operator person([&](const Operator& me) {
        const std::string controls = "调节框[" + c.title + "]";
        RaiseLastTrackbar(me, controls);
        KeepPicture(std::to_string(c.mode), me.Look(controls));
        shown = me.Look(c.title);
        // The key comes last, because both windows must be captured while the dialog is still
        // open.
        me.PressKey(controls);
      });
      EXPECT_TRUE(kcvCustomWay(image, c.mode));
    }
    EXPECT_NE(Centre(shown), Centre(source));
    EXPECT_EQ(Centre(image.Pixels()), Centre(c.kept ? shown : source));
  }
}

TEST(Tuning, DropoutLeavesGrayInAllChannels) {
  const Image image(Flat({50, 50, 200}, {400, 300}));
  const Operator person([](const Operator& me) { me.PressKey("调节框[colorDropout]"); });
  // Mode 7 must be refused without waiting for a key, since the only key press is meant for mode
  // 6.
  EXPECT_FALSE(kcvCustomWay(image, 7));
  EXPECT_TRUE(kcvCustomWay(image, 6));
  EXPECT_EQ(FirstPixel(image.Pixels()), cv::Vec3b::all(95));
}

TEST(LevelsDialog, FollowsItsTrackbarAndStartsAfreshNextTime) {
  const std::string title = "[色阶调整]";
  const cv::Mat source = cv::repeat(RampOver({{60, 1}, {180, 2}}), 50, 1);
  const Image image(source);
  {
    const Operator person([&](const Operator& me) {
      RaiseLastTrackbar(me, title);
      KeepPicture("levels", me.Look(title));
      me.PressKey("[图像预览]");
    });
    const cv::Mat moved = TakePixels(kcvAdjustLevelCustom(image));
    ASSERT_TRUE(FollowsCurve(moved, {{50, 0}, {255, 255}}));
    // At the start 200 becomes 255. A value under 240 means that the white point has moved above
    // 209.
    EXPECT_LT(moved.at<std::uint8_t>(0, 200), 240);
  }
  const Operator person([&](const Operator& me) { me.PressKey(title); });
  // These points belong to a white point of 200, with a gain of 255 / 150 = 1.7: 110 becomes 60 *
  // 1.7 = 102. The position from the first round would give less.
  EXPECT_TRUE(FollowsCurve(TakePixels(kcvAdjustLevelCustom(image)), {{50, 0}, {110, 102}, {200, 255}}));
  EXPECT_TRUE(SamePixels(image.Pixels(), source));
  Window::CloseAll();
}

}  // namespace
}  // namespace kcv::test
