// Shifts of hue, saturation and lightness, for all colours or for a range of hues.
#pragma once

#include <array>

#include <opencv2/core.hpp>

namespace cv {

// The shifts for one range of hues.
class HSLChannel {
 public:
  // What the ranges ask of one hue, added up.
  struct Shift {
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
  };

  // 0 all colours, 1 reds, 2 yellows, 3 greens, 4 cyans, 5 blues, 6 magentas.
  void SetRange(int index);

  // Adds this channel's shifts as far as `hueDegrees` lies in its range.
  void AccumulateShift(int hueDegrees, Shift& total) const;

  int hue = 0;         // Degrees.
  int saturation = 0;  // Percent.
  int lightness = 0;   // Percent.

 private:
  // In degrees: where the effect begins, where it is full, where it begins to fade, and where it ends.
  std::array<int, 4> hueLimits_{0, 0, 360, 360};
};

class HSL {
 public:
  static constexpr int kRanges = 7;

  HSL();

  // In place. False, and no change, unless the image is in colour.
  bool Apply(Mat& image) const;

  std::array<HSLChannel, kRanges> entries;  // By the index of their range.
};

}  // namespace cv

namespace kcv {

// A new image with one range shifted; hue 180, saturation 100 and lightness 100 are neutral. A gray image is only
// copied. Empty unless `channel` is the index of a range.
cv::Mat AdjustHueSaturationLightness(const cv::Mat& image, int channel, int hue, int saturation, int lightness);

}  // namespace kcv
