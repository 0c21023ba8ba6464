// The luma of each pixel goes through a logarithm, scaled so that the brightest luma in the picture reaches white.
//
// The conversions to and from YCrCb are our own because they truncate where OpenCV's round. The curve is so steep near
// black that one level of difference there would become thirty.
#include "tone/log_brightness.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"
#include "core/numeric.h"
#include "tone/channels.h"

namespace kcv {
namespace {

constexpr int kNeutralChroma = 128;

struct YCrCb {
  int y;
  int cr;
  int cb;
};

constexpr double Weighted(float weight, int value) { return static_cast<double>(weight) * value; }

YCrCb ToYCrCb(const cv::Vec3b& pixel) {
  const int y =
      TruncToByte(Weighted(0.299F, pixel[kRed]) + Weighted(0.587F, pixel[kGreen]) + Weighted(0.114F, pixel[kBlue]));
  return {y, TruncToByte(Weighted(0.713F, pixel[kRed] - y) + kNeutralChroma),
          TruncToByte(Weighted(0.565F, pixel[kBlue] - y) + kNeutralChroma)};
}

cv::Vec3b ToPixel(const YCrCb& colour) {
  const int cr = colour.cr - kNeutralChroma;
  const int cb = colour.cb - kNeutralChroma;
  return {TruncToByte(colour.y + Weighted(1.77F, cb)),
          TruncToByte(colour.y - Weighted(0.344F, cb) - Weighted(0.714F, cr)),
          TruncToByte(colour.y + Weighted(1.403F, cr))};
}

// At least 1, so that the curve of a black picture has a slope.
int BrightestLuma(const cv::Mat& colour) {
  int brightest = 1;
  ForEachPixel(colour, [&](const cv::Vec3b& pixel) {
    brightest = std::max(brightest, (117 * pixel[kBlue] + 601 * pixel[kGreen] + 306 * pixel[kRed]) >> 10);
  });
  return brightest;
}

LevelTable LogCurve(int brightest) {
  const double factor = 255 / std::log(brightest + 1);
  return MakeLevelTable([&](int luma) { return TruncToByte(std::log(luma + 1) * factor); });
}

}  // namespace

cv::Mat LogBrightnessMat(const cv::Mat& image) {
  if (image.empty()) return {};
  cv::Mat colour = image.channels() == 3 ? image.clone() : AsColour(image);
  const LevelTable curve = LogCurve(BrightestLuma(colour));
  ForEachPixel(colour, [&](cv::Vec3b& pixel) {
    YCrCb parts = ToYCrCb(pixel);
    parts.y = curve[parts.y];
    pixel = ToPixel(parts);
  });
  const cv::Mat gray = AsGray(colour);
  return image.channels() == 3 ? AsColour(gray) : gray;
}

}  // namespace kcv
