#include "platform/window.h"

#include <clocale>
#include <future>

#include <gtest/gtest.h>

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
    me.MiddleClick(title, {view.cols * 9 / 10, view.rows - 10});
    me.PressKey(title);
  });

  const std::optional<Window> window = Window::Open(title);
  ASSERT_TRUE(window);
  int position = -1;
  window->AddTrackbar("亮度", 200, 20, [&](int moved) { position = moved; });
  EXPECT_EQ(position, -1);
  Window::WaitForKey();

  EXPECT_GT(position, 150);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  EXPECT_FALSE(std::async(std::launch::async, Window::Open, "second thread").get());
  Window::CloseAll();
}

}  // namespace
}  // namespace kcv::test
