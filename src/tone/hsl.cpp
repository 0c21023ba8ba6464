// The shifts that a pixel gets depend on its hue alone, and its new saturation and lightness each on nothing else but
// the old one. So the formulas are worked out once, into two tables for each hue.
#include "tone/hsl.h"

#include <algorithm>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"
#include "tone/channels.h"

namespace kcv {
namespace {

// Saturation and lightness run from 0 to 1 here, and their shifts `ds` and `dl` from -100 to 100. The saturation shift
// acts in two passes, the second together with the lightness shift. More colour needs a little more light to look
// equally bright, and more light washes some colour out.
constexpr double kLightPerColour = 0.1;
constexpr double kColourLostPerLight = 0.3;

double Toward1(double value, double percent) { return value + (1 - value) * percent / 100; }
double Toward0(double value, double percent) { return value * (percent / 100 + 1); }

float ShiftedSaturation(float saturation, double ds, double dl) {
  const double s = static_cast<float>(ds < 0 ? Toward0(saturation, ds) : Toward1(saturation, ds));
  if (dl < 0) return ds < 0 ? Toward0(s, ds) : Toward1(s, ds);
  const double lost = s * kColourLostPerLight * dl / 100;
  return ds < 0 ? s - lost : Toward1(s, ds / 2) - lost / 2;
}

float ShiftedLightness(float lightness, double ds, double dl) {
  if (ds < 0) return dl < 0 ? Toward0(lightness, dl) : Toward1(lightness, dl);
  const double extra = kLightPerColour * ds;
  const double l = static_cast<float>(Toward1(lightness, extra));
  return dl < 0 ? Toward0(Toward1(l, extra), dl) : Toward1(l, (dl + extra) / 2);
}

// What becomes of the pixels of one hue, in OpenCV's bytes: hues are half degrees.
struct HueMapping {
  std::uint8_t hue;
  LevelTable lightness;
  LevelTable saturation;
};

HueMapping MapHue(const cv::HSL& hsl, int degrees) {
  cv::HSLChannel::Shift shift;
  for (const cv::HSLChannel& entry : hsl.entries) entry.AccumulateShift(degrees, shift);
  const int turned = TruncToInt(static_cast<double>(degrees) + shift.hue) % 360;
  const double ds = std::clamp(shift.saturation, -100.0F, 100.0F);
  const double dl = std::clamp(shift.lightness, -100.0F, 100.0F);
  return {ClampToByte((turned + 360) % 360 / 2),
          MakeLevelTable([&](int level) { return TruncToByte(ShiftedLightness(level / 255.0F, ds, dl) * 255.0); }),
          MakeLevelTable([&](int level) { return TruncToByte(ShiftedSaturation(level / 255.0F, ds, dl) * 255.0); })};
}

void ShiftPixels(const cv::HSL& hsl, cv::Mat& colour) {
  std::vector<HueMapping> mappings(kLevels);
  for (int hue = 0; hue < kLevels; ++hue) mappings[hue] = MapHue(hsl, 2 * hue);

  cv::Mat hls;
  ForEachBand(colour, [&](cv::Mat& rows) {
    cv::cvtColor(rows, hls, cv::COLOR_BGR2HLS);
    ForEachPixel(hls, [byHue = mappings.data()](cv::Vec3b& pixel) {
      const HueMapping& mapping = byHue[pixel[0]];
      pixel = {mapping.hue, mapping.lightness[pixel[1]], mapping.saturation[pixel[2]]};
    });
    cv::cvtColor(hls, rows, cv::COLOR_HLS2BGR);
  });
}

}  // namespace

cv::Mat AdjustHueSaturationLightness(const cv::Mat& image, int channel, int hue, int saturation, int lightness) {
  if (channel < 0 || channel >= cv::HSL::kRanges) return {};
  cv::HSL hsl;
  cv::HSLChannel& entry = hsl.entries[channel];
  entry.hue = TruncToInt(hue - 180.0);
  entry.saturation = TruncToInt(saturation - 100.0);
  entry.lightness = TruncToInt(lightness - 100.0);
  cv::Mat adjusted = image.clone();
  hsl.Apply(adjusted);
  return adjusted;
}

}  // namespace kcv

namespace cv {

void HSLChannel::SetRange(int index) {
  constexpr std::array<std::array<int, 4>, HSL::kRanges> kLimits{{
      {0, 0, 360, 360},
      {315, 345, 15, 45},
      {15, 45, 75, 105},
      {75, 105, 135, 165},
      {135, 165, 195, 225},
      {195, 225, 255, 285},
      {255, 285, 315, 345},
  }};
  hueLimits_ = kLimits[std::clamp(index, 0, HSL::kRanges - 1)];
}

void HSLChannel::AccumulateShift(int hueDegrees, Shift& total) const {
  const auto add = [&](double part, int whole) {
    total.hue += hue * part / whole;
    total.saturation += saturation * part / whole;
    total.lightness += lightness * part / whole;
  };
  const auto [begin, full, fade, end] = hueLimits_;
  const bool wraps = fade <= full;
  if (wraps ? hueDegrees >= full || hueDegrees <= fade : hueDegrees >= full && hueDegrees <= fade) {
    add(1, 1);
  } else if (hueDegrees >= begin && hueDegrees < full) {
    add(hueDegrees - begin, full - begin);
  } else if (hueDegrees > fade && hueDegrees <= end) {
    add(end - hueDegrees, end - fade);
  }
}

HSL::HSL() {
  for (int index = 0; index < kRanges; ++index) entries[index].SetRange(index);
}

bool HSL::Apply(Mat& image) const {
  if (image.empty() || image.channels() != 3) return false;
  kcv::ShiftPixels(*this, image);
  return true;
}

}  // namespace cv
