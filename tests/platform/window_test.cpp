/*
 * Opens real windows and message boxes on a display while an Operator looks at them, clicks and
 * presses keys. The operator is set up first because the test's own thread then blocks until a key
 * arrives.
 */
#include "platform/window.h"

#include <clocale>
#include <future>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "platform/message_box.h"
#include "support/checks.h"
#include "support/screen.h"

namespace kcv::test {
namespace {

TEST(Window, NeedsALiveDisplay) {
  EXPECT_FALSE(Window::Open("none"));
  const ScopedVariable dead("DISPLAY", ":4093");
  EXPECT_FALSE(Window::Open("dead"));
}

TEST(Window, ReportsSliderMovesOnOneThreadAndKeepsTheLocale) {
  const std::string title = "调节框[图像]";
  const ScopedVariable otherLocale("LC_ALL", "C.UTF-8");
  const Operator person([&](const Operator& me) {
    const cv::Mat view = me.Look(title);
    KeepPicture("window", view);
    // Nine tenths along a slider of 0 to 200 is about 180; the 150 expected below leaves room for
    // margins.
    me.MiddleClick(title, {view.cols * 9 / 10, view.rows - 10});
    me.PressKey(title);
  });

  const std::optional<Window> window = Window::Open(title);
  ASSERT_TRUE(window);
  int position = -1;
  window->AddTrackbar("亮度", 200, 20, [&](int moved) { position = moved; });
  // The starting position of 20 is not reported, only moves are.
  EXPECT_EQ(position, -1);
  Window::WaitForKey();

  EXPECT_GT(position, 150);
  // Opening a window must not adopt the LC_ALL set above.
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_FALSE(std::async(std::launch::async, Window::Open, "second thread").get());
  Window::CloseAll();
}

TEST(MessageBox, ShowsItsTextUntilAKeyIsPressed) {
  cv::Mat view;
  {
    // The callback writes to the view, so the operator's scope ends before the view is read.
    const Operator person([&](const Operator& me) {
      view = me.Look("警告");
      me.PressKey("警告");
    });
    ShowMessageBox("未能找到标题", "警告");
  }
  KeepPicture("box", view);
  // One channel means three columns per pixel, hence the division of the width by 3.
  const cv::Rect ink = cv::boundingRect(cv::Mat(view.reshape(1) < 60));
  EXPECT_NEAR(ink.width / 3, 6 * 20, 6);  // Six square characters.
  EXPECT_NEAR(ink.height, 20, 4);
}

TEST(MessageBox, IsALineOnStandardErrorWithoutADisplay) {
  const ScopedLocale locale(kGbkLocale);
  testing::internal::CaptureStderr();
  ShowMessageBox("No File!");
  ShowMessageBox("发票", "kcv");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "No File!\nkcv: \xB7\xA2\xC6\xB1\n");
}

}  // namespace
}  // namespace kcv::test
