// A person at a virtual screen, for the tests of windows.
//
// A test program starts without a display, whatever the machine has. An Operator provides one for as long as it lives.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include <opencv2/core.hpp>

#include "support/environment.h"

namespace kcv::test {

// Acts on a thread of its own while the test's thread is inside an export that waits for a key:
//
//   const Operator person([](const Operator& me) { me.PressKey("kcvShowImage"); });
//   kcvShowImage(image);
//
// Each action waits until the window with that title is there.
class Operator {
 public:
  explicit Operator(const std::function<void(const Operator&)>& actions);
  Operator(const Operator&) = delete;
  Operator& operator=(const Operator&) = delete;
  ~Operator() { finished_.request_stop(); }

  // The window as the screen shows it.
  cv::Mat Look(const std::string& title) const;

  // On a trackbar, a middle click moves the slider to that place.
  void MiddleClick(const std::string& title, cv::Point place) const;

  // Presses again and again until the Operator goes: a key pressed before the export waits for one is lost.
  void PressKey(const std::string& title) const;

 private:
  ScopedVariable display_;
  std::stop_source finished_;
  std::jthread thread_;
};

}  // namespace kcv::test
