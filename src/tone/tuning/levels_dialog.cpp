// One window has the two trackbars and the gray histogram, marked with the two points and with the level that the
// automatic threshold would choose; the other has the preview. The trackbars own the dialog's state, because they stay
// on the screen after the key and can be moved whenever the library next waits for one.
#include "tone/tuning/levels_dialog.h"

#include <algorithm>
#include <memory>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/histogram_threshold.h"
#include "ops/levels.h"
#include "platform/window.h"

namespace kcv {
namespace {

cv::Mat drawLevelHistogram(const Histogram& histogram) {
  constexpr int kHeight = 256;
  constexpr int kBarWidth = 2;
  const double fullest = std::ranges::max(histogram);
  cv::Mat chart = cv::Mat::zeros(kHeight, kLevels * kBarWidth, CV_8UC3);
  for (int level = 0; level < kLevels; ++level) {
    const int left = level * kBarWidth;
    const int top = kHeight - RoundToInt(histogram[level] / fullest * kHeight);
    cv::rectangle(chart, {left, kHeight - 1}, {left + kBarWidth - 1, top}, cv::Scalar::all(255));
  }
  return chart;
}

void MarkLevel(cv::Mat& chart, int level, const cv::Scalar& colour) {
  const double columnsPerLevel = chart.cols / 255.0F;
  const int x = TruncToInt(level * columnsPerLevel);
  DrawLine(chart, {x, 0}, {x, chart.rows}, colour);
}

struct LevelsDialog {
  Window controls;
  Window preview;
  cv::Mat source;
  Histogram histogram;
  int blackPoint = 50;
  int whitePoint = 200;

  cv::Mat Result() const {
    cv::Mat stretched = source.clone();
    ApplyLevelsToBuffer(stretched, blackPoint, whitePoint);
    return stretched;
  }

  void Show() const {
    cv::Mat chart = drawLevelHistogram(histogram);
    MarkLevel(chart, whitePoint, CV_RGB(0, 0, 255));
    MarkLevel(chart, blackPoint, CV_RGB(255, 0, 0));
    MarkLevel(chart, SelectHistogramThreshold(histogram), CV_RGB(0, 255, 0));
    controls.Show(chart);
    preview.Show(Result());
  }
};

void AddPointTrackbar(const std::shared_ptr<LevelsDialog>& dialog, const char* name, int LevelsDialog::*point) {
  dialog->controls.AddTrackbar(name, 255, *dialog.*point, [dialog, point](int position) {
    *dialog.*point = position;
    dialog->Show();
  });
}

}  // namespace

cv::Mat AdjustLevelsInteractive(const cv::Mat& image) {
  const std::optional<Window> controls = Window::Open("[色阶调整]");
  const std::optional<Window> preview = Window::Open("[图像预览]");
  if (!controls || !preview) return {};

  const auto dialog =
      std::make_shared<LevelsDialog>(LevelsDialog{*controls, *preview, image.clone(), CountLevels(AsGray(image))});
  AddPointTrackbar(dialog, "低(0-255)", &LevelsDialog::blackPoint);
  AddPointTrackbar(dialog, "高(0-255)", &LevelsDialog::whitePoint);
  dialog->Show();
  Window::WaitForKey();
  return dialog->Result();
}

}  // namespace kcv
