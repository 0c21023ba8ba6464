// A coloured print is about as bright as the paper in its own colour's channel, so the gray of its brightest channel
// makes it vanish. Hues here are OpenCV's: half degrees, from 0 to 180.
#include "tone/dropout.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"
#include "tone/channels.h"

namespace kcv {
namespace {

constexpr int kFullCircle = 180;

// How far the band extends to each side. Its ends are not part of it, so going all round takes one step more.
int Reach(int range) { return range / 2 >= kFullCircle / 2 ? kFullCircle / 2 + 1 : range / 2; }

// Not 0 for the hues in the band.
LevelTable HueBand(int centre, int reach) {
  const int low = centre - reach;
  const int high = centre + reach;
  return MakeLevelTable([&](int hue) {
    return (low < hue && hue < high) || (low < 0 && hue > low + kFullCircle) ||
           (high > kFullCircle && hue < high - kFullCircle);
  });
}

// A wide band takes in colours that are dark in every channel, which need more lifting.
int Lift(int reach, int enhance) {
  constexpr int kWidestNarrowReach = 30;
  constexpr int kLiftPerStep = 3;
  return reach > kWidestNarrowReach ? (reach - kWidestNarrowReach) * kLiftPerStep : enhance;
}

bool IsClearlyColoured(const cv::Vec3b& hls) {
  constexpr int kLightestBlack = 30;
  constexpr int kStrongestGray = 50;
  return hls[1] > kLightestBlack && hls[2] > kStrongestGray;
}

// A dark pixel needs red to lead by a fifth; for a light one a small lead is enough.
bool IsReddish(const cv::Vec3b& pixel) {
  constexpr int kDark = 30;
  constexpr int kDarkLead = 3;
  constexpr int kLight = 100;
  constexpr int kLightLead = 11;
  const int red = pixel[kRed];
  const int other = std::max(pixel[kGreen], pixel[kBlue]);
  const int lead = red - other;
  return (red > kDark && lead > std::max(other / 5, kDarkLead)) || (red > kLight && lead > kLightLead);
}

}  // namespace

void DropOutColorRange(cv::Mat& image, int hue, int range, int enhance) {
  constexpr int kSmallestSide = 6;
  if (image.channels() != 3 || std::min(image.rows, image.cols) < kSmallestSide || range <= 0) return;
  const int reach = Reach(range);
  const LevelTable inBand = HueBand(std::clamp(hue / 2, 0, kFullCircle), reach);
  const int lift = Lift(reach, enhance);

  cv::Mat hls;
  ForEachBand(image, [&](cv::Mat& rows) {
    cv::cvtColor(rows, hls, cv::COLOR_BGR2HLS);
    ForEachPixel(rows, [&, next = hls.ptr<cv::Vec3b>()](cv::Vec3b& pixel) mutable {
      const cv::Vec3b& colour = *next++;
      if (!inBand[colour[0]] || !IsClearlyColoured(colour)) return;
      pixel = cv::Vec3b::all(ClampToByte(std::max({pixel[kBlue], pixel[kGreen], pixel[kRed]}) + lift));
    });
  });
}

bool RemoveRed(cv::Mat& image) {
  if (image.channels() != 3) return false;
  ForEachPixel(image, [](cv::Vec3b& pixel) {
    if (IsReddish(pixel)) pixel = cv::Vec3b::all(255);
  });
  return true;
}

}  // namespace kcv
