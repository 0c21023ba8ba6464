// The adjustments that an operator can tune by hand.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

struct Trackbar {
  const char* name;
  int maximum;
  int start;
};

enum class TuningOutcome { kOnlyShown, kKept };

struct TuningMode {
  const char* title;
  std::vector<Trackbar> trackbars;

  // A new image, from the position of each trackbar.
  cv::Mat (*preview)(const cv::Mat& image, const std::vector<int>& positions);

  TuningOutcome outcome = TuningOutcome::kOnlyShown;
};

// By its number in the interface.
std::optional<TuningMode> FindTuningMode(unsigned number);

}  // namespace kcv
