// highgui on Qt aborts the process without a display, hangs on a second thread, changes the process's locale and finds
// a window only by an ASCII name. This file keeps all of that from the rest of the library.
#include "platform/window.h"

#include <atomic>
#include <clocale>
#include <map>
#include <memory>
#include <utility>

#include <opencv2/highgui.hpp>
#include <xcb/xcb.h>

#include "platform/module.h"

namespace kcv {
namespace {

using MoveHandler = std::function<void(int)>;

// By window key and trackbar name. highgui holds pointers to the handlers, so they are emptied but never erased.
std::map<std::pair<std::string, std::string>, MoveHandler> moveHandlers;

void OnTrackbarMove(int position, void* handler) noexcept {
  try {
    if (const MoveHandler& onMove = *static_cast<MoveHandler*>(handler)) onMove(position);
  } catch (...) {
    // It must not unwind through Qt's event loop. The window keeps its previous picture.
  }
}

// True on the first thread that asks, and only there. Thread ids would not do: a later thread may get the same one.
bool ClaimWindowThread() {
  static std::atomic_flag claimed;
  thread_local const bool isWindowThread = !claimed.test_and_set();
  return isWindowThread;
}

class LocaleKeeper {
 public:
  LocaleKeeper() = default;
  LocaleKeeper(const LocaleKeeper&) = delete;
  LocaleKeeper& operator=(const LocaleKeeper&) = delete;
  ~LocaleKeeper() { std::setlocale(LC_ALL, locale_.c_str()); }

 private:
  std::string locale_ = std::setlocale(LC_ALL, nullptr);
};

std::string AsciiKey(const std::string& title) {
  std::string key = "kcv";
  for (const unsigned char byte : title) key += '-' + std::to_string(byte);
  return key;
}

}  // namespace

std::optional<Window> Window::Open(const std::string& title) {
  // Held until Qt has its own connection, since an X server may reset when its last client leaves.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> display(xcb_connect(nullptr, nullptr),
                                                                             &xcb_disconnect);
  if (xcb_connection_has_error(display.get()) != 0 || !ClaimWindowThread()) return std::nullopt;

  KeepLoaded(&moveHandlers);  // Windows outlive the call, and Qt may call into us for as long as they do.
  const LocaleKeeper locale;
  Window window(AsciiKey(title));
  cv::namedWindow(window.key_, cv::WINDOW_NORMAL | cv::WINDOW_GUI_NORMAL);
  cv::setWindowTitle(window.key_, title);
  return window;
}

void Window::Show(const cv::Mat& image) const { cv::imshow(key_, image); }

void Window::Resize(cv::Size size) const { cv::resizeWindow(key_, size); }

void Window::AddTrackbar(const std::string& name, int maximum, int position, MoveHandler onMove) const {
  MoveHandler& handler = moveHandlers[{key_, name}];
  handler = nullptr;  // Setting the position below would count as a move.
  cv::createTrackbar(name, key_, nullptr, maximum, OnTrackbarMove, &handler);
  cv::setTrackbarPos(name, key_, position);
  handler = std::move(onMove);
}

void Window::WaitForKey() { cv::waitKey(0); }

void Window::Close() const { cv::destroyWindow(key_); }

void Window::CloseAll() {
  cv::destroyAllWindows();
  for (auto& [trackbar, handler] : moveHandlers) handler = nullptr;
}

}  // namespace kcv
