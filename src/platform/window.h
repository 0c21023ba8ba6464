// Windows on the operator's screen. All texts are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

namespace kcv {

// Names a window; the window itself stays open until the operator, Close or CloseAll closes it.
class Window {
 public:
  // Opens the resizable window with this title, or reuses it. Nothing when there is no display, or on another thread
  // than the one that opened the first window.
  static std::optional<Window> Open(const std::string& title);

  void Show(const cv::Mat& image) const;

  void Resize(cv::Size size) const;

  // Adds a trackbar from 0 to `maximum`, or resets the one of that name. `onMove` runs within WaitForKey for each
  // later move, for as long as the window is open, so it must own what it uses. An exception ends only that move.
  void AddTrackbar(const std::string& name, int maximum, int position, std::function<void(int)> onMove) const;

  // Serves all windows until a key is pressed in one of them, or the operator has closed them all.
  static void WaitForKey();

  void Close() const;
  static void CloseAll();

 private:
  explicit Window(std::string key) : key_(std::move(key)) {}

  std::string key_;
};

}  // namespace kcv
