/*
 * Runs one tuning mode from lookup to outcome. A trackbar callback stores its new position and
 * recomputes the preview from the unchanged input image, so successive moves do not add up. After
 * the key, the last preview is either dropped or pasted over the image, as the mode's outcome
 * says.
 */
#include "tone/tuning/tuning_dialog.h"

#include <string>

#include "core/matrix.h"
#include "platform/window.h"
#include "tone/tuning/tuning_modes.h"

namespace kcv {
namespace {

// The trackbars refer to the dialog's local variables, so the windows must go however the dialog ends.
struct WindowCloser {
  WindowCloser() = default;
  WindowCloser(const WindowCloser&) = delete;
  WindowCloser& operator=(const WindowCloser&) = delete;
  ~WindowCloser() { Window::CloseAll(); }
};

// The last preview; empty when no window can be opened.
cv::Mat RunDialog(const cv::Mat& image, const TuningMode& mode) {
  std::vector<int> positions(mode.trackbars.size());
  cv::Mat preview;
  const std::optional<Window> picture = Window::Open(mode.title);
  if (!picture) return {};
  // Declared between the two windows, so that the picture window is closed even when the controls
  // fail to open.
  const WindowCloser closer;
  const std::optional<Window> controls = Window::Open(std::string("调节框[") + mode.title + "]");
  if (!controls) return {};

  const auto refresh = [&] {
    preview = mode.preview(image, positions);
    picture->Show(preview);
  };
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const Trackbar& trackbar = mode.trackbars[index];
    positions[index] = trackbar.start;
    controls->AddTrackbar(trackbar.name, trackbar.maximum, trackbar.start, [&, index](int position) {
      positions[index] = position;
      refresh();
    });
  }
  // Without this first call, a key pressed before a trackbar moves would leave `preview` empty,
  // which the caller takes for failure.
  refresh();
  Window::WaitForKey();
  return preview;
}

}  // namespace

bool TuneInteractively(cv::Mat& image, unsigned modeNumber) {
  const std::optional<TuningMode> mode = FindTuningMode(modeNumber);
  if (!mode) return false;
  const cv::Mat preview = RunDialog(image, *mode);
  if (preview.empty()) return false;
  return mode->outcome == TuningOutcome::kOnlyShown || Paste(image, preview, {0, 0});
}

}  // namespace kcv
