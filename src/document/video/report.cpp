/*
 * Picks the largest quad, and turns a list of quads into the fixed-size array that the host
 * receives, scaled back to the camera's frame.
 */
#include "document/video/report.h"

#include <algorithm>
#include <iterator>

#include "core/records.h"

namespace kcv {
namespace {

float AreaByMeanSides(const Quad2f& quad) {
  const std::array<double, 4> sides = SideLengths(quad);
  // The product of the mean opposite sides: 100, 50, 80 and 50 give 180 * 100 / 4 = 4500.
  return static_cast<float>((sides[0] + sides[2]) * (sides[1] + sides[3]) / 4);
}

}  // namespace

QuadList LargestOnly(const QuadList& quads) {
  // On an empty list max_element returns the end, which must not be dereferenced.
  if (quads.empty()) return {};
  return {*std::ranges::max_element(quads, {}, AreaByMeanSides)};
}

KRectRArray ReportQuads(const QuadList& quads, const ScaledImage& working, cv::Size frame) {
  KRectRArray report;
  for (const Quad2f& quad : quads) {
    if (report.count == std::ssize(report.rects)) break;
    report.rects[report.count++] = ToKRectR(working.ToSource(quad), 0);
  }
  if (quads.empty()) report.rects[report.count++] = ToKRectR(CornerPixels({{}, frame}), 0);
  return report;
}

}  // namespace kcv
