// Documents are found by the Canny edges of each colour channel. The rim of the scan is first painted in the shade of
// the lid, which hides the edge of the glass, except where it is bright: there it becomes white, so that a document
// that runs off the glass still has an outline. Edges break a document into parts, which are merged at the end.
#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "document/rect_merge.h"
#include "document/scanner_quads.h"
#include "document/scanner_rects.h"
#include "ops/canvas.h"
#include "ops/gradient.h"

namespace kcv {
namespace {

constexpr int kShortestSide = 50;
constexpr int kBorder = 8;

float WorkingScale(cv::Size size) {
  constexpr double kMostPixels = 5'000'000;
  const auto excess = static_cast<float>(std::sqrt(size.area() / kMostPixels));
  if (excess <= 1) return 1;
  return static_cast<float>(TruncToInt(size.height / double{excess})) / static_cast<float>(size.height);
}

// Just inside each edge of the image.
std::array<cv::Rect, 4> BorderStrips(cv::Size size) {
  constexpr int kThickness = 5;
  constexpr int kFromStart = 5;
  constexpr int kFromEnd = 11;
  return {{{0, kFromStart, size.width, kThickness},
           {0, size.height - kFromEnd, size.width, kThickness},
           {kFromStart, 0, kThickness, size.height},
           {size.width - kFromEnd, 0, kThickness, size.height}}};
}

// The commonest of ten shades among the gray pixels near the border. The lightest shade is paper, and never chosen.
int BorderBackgroundLevel(const cv::Mat_<cv::Vec3b>& image) {
  constexpr int kShades = 10;
  constexpr double kLevelsPerShade = 25.6;
  constexpr int kLevelWithinShade = 15;
  constexpr int kGraySpread = 10;
  std::array<int, kShades> counts{};
  for (const cv::Rect& strip : BorderStrips(image.size())) {
    for (const cv::Vec3b& pixel : image(strip)) {
      const auto [least, most] = std::ranges::minmax(pixel.val);
      if (most - least < kGraySpread) ++counts[TruncToInt(pixel[0] / kLevelsPerShade)];
    }
  }
  const auto commonest = std::max_element(counts.begin(), counts.end() - 1) - counts.begin();
  return TruncToInt(static_cast<double>(commonest) * kLevelsPerShade + kLevelWithinShade);
}

// With a border, and a rim over both the border and the outermost pixels.
cv::Mat Framed(const cv::Mat& image) {
  constexpr int kRimMiddle = kBorder + 1;
  constexpr int kRimThickness = 2 * kBorder;
  constexpr int kBright = 128;
  const cv::Scalar lid = cv::Scalar::all(BorderBackgroundLevel(image));
  cv::Mat framed = MakeBorder(image, {kBorder, kBorder, kBorder, kBorder}, cv::BORDER_CONSTANT, lid);
  const auto inset = [&](int margin) {
    return RectFromEdges(margin, margin, framed.cols - margin, framed.rows - margin);
  };

  cv::Mat brightRim = AsGray(framed);
  cv::compare(brightRim, kBright, brightRim, cv::CMP_GT);
  brightRim(inset(kRimMiddle + kRimThickness / 2)) = 0;
  cv::rectangle(framed, inset(kRimMiddle), lid, kRimThickness);
  framed.setTo(cv::Scalar::all(255), brightRim);
  return framed;
}

cv::Mat EdgesOfAnyChannel(const cv::Mat& image) {
  cv::Mat edges = cv::Mat::zeros(image.size(), CV_8UC1);
  cv::Mat plane;
  for (int channel = 0; channel < image.channels(); ++channel) {
    cv::extractChannel(image, plane, channel);
    edges |= PrintOutlines(plane);
  }
  return edges;
}

}  // namespace

std::vector<cv::RotatedRect> detectRectsForScannerBeta(const cv::Mat& scan) {
  if (scan.channels() != 3 || std::min(scan.cols, scan.rows) < kShortestSide) return {};
  ScaledImage working = ScaleBy(scan, WorkingScale(scan.size()), cv::INTER_CUBIC);
  working.image = Framed(working.image);
  cv::GaussianBlur(working.image, working.image, {3, 3}, 0);
  const cv::Mat gray = AsGray(working.image);

  std::vector<cv::RotatedRect> rects;
  for (const Quad& quad : QuadsFromMask(EdgesOfAnyChannel(working.image))) {
    // Less the border but one pixel, since an edge is marked on the pixel before the step.
    const Quad corners = working.ToSource(Shifted(RefineQuad(quad, working.image, gray), {1 - kBorder, 1 - kBorder}));
    rects.push_back(EnclosingRect(corners));
  }
  return mergeRotatedRects(mergeRotatedRects(rects));
}

}  // namespace kcv
