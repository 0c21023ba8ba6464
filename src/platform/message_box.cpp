/*
 * Paints the message into a picture of fitting size and shows that in a window until a key is
 * pressed. The window is opened first, so that without one the text goes to standard error and no
 * picture is made.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/text_renderer.h"
#include "platform/window.h"

namespace kcv {
namespace {

cv::Mat MessagePicture(const std::string& text) {
  constexpr Font kFont{L"Arial", 20};
  constexpr int kMargin = 40;
  constexpr int kLeastWidth = 320;
  constexpr int kBackground = 240;
  const TextBlock block(Utf8ToWide(text), kFont);
  const cv::Size extent = block.size();
  // Short texts get the least width and are centred in it: an extent of 200 by 30 gives a picture
  // of 320 by 110, with the text at x = 60.
  cv::Mat picture(extent.height + 2 * kMargin, std::max(extent.width + 2 * kMargin, kLeastWidth), CV_8UC3,
                  cv::Scalar::all(kBackground));
  block.Draw(picture, {.position = cv::Point((picture.cols - extent.width) / 2, kMargin)}, Brush());
  return picture;
}

}  // namespace

void ShowMessageBox(const std::string& text, const std::string& caption) {
  const std::optional<Window> window = Window::Open(caption);
  if (!window) {
    // The terminal expects the locale's code set, so the UTF-8 text is converted.
    std::fprintf(stderr, "%s\n", Utf8ToAnsi(caption.empty() ? text : caption + ": " + text).c_str());
    return;
  }
  const cv::Mat picture = MessagePicture(text);
  window->Show(picture);
  window->Resize(picture.size());
  Window::WaitForKey();
  window->Close();
}

}  // namespace kcv
