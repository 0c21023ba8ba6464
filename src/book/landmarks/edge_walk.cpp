/*
 * Index arithmetic on edge curves: a walk is a list of indices, so one loop can follow a curve in
 * either direction, and Rise lets one comparison serve both edges.
 */
#include "book/landmarks/edge_walk.h"

#include <algorithm>
#include <numeric>

namespace kcv {

Contour ArcOf(const Contour& outline, int first, int last) {
  const auto from = outline.begin() + first;
  const auto to = outline.begin() + last + 1;
  // Of five points, 3 to 1 gives 3, 4, 0, 1; equal indices also take the wrapping path, so that
  // point comes both first and last.
  if (first < last) return {from, to};
  Contour arc(from, outline.end());
  arc.insert(arc.end(), outline.begin(), to);
  return arc;
}

Walk FromGutter(int first, int last) {
  Walk walk(std::max(last - first + 1, 0));
  std::iota(walk.begin(), walk.end(), first);
  return walk;
}

Walk TowardsGutter(int first, int last) {
  Walk walk = FromGutter(first, last);
  std::ranges::reverse(walk);
  return walk;
}

std::optional<int> FindCrest(const Contour& curve, PageEdge edge, const Walk& walk, ColumnBand band,
                             IndexSpan tentative) {
  std::optional<int> crest;
  for (const int index : walk) {
    const cv::Point point = curve[index];
    if (point.x <= band.after || point.x >= band.before) continue;
    const int rise = crest ? Rise(edge, curve[*crest].y, point.y) : 0;
    // The first point in the band always becomes the crest, and on a level stretch the later index
    // wins.
    if (rise >= 0) {
      crest = index;
    } else if (rise < -1 && !tentative.Holds(*crest)) {
      break;
    }
  }
  return crest;
}

bool ReachesFacingPage(const EdgeCurves& edges, int imageWidth) {
  constexpr int kAllowance = 30;
  // With a width of 1200, both gutter ends must lie beyond column 1070.
  return std::min(edges.upper.front().x, edges.lower.front().x) > 11 * imageWidth / 12 - kAllowance;
}

int OutermostEndRow(const Contour& curve, PageEdge edge) {
  return Rise(edge, curve.front().y, curve.back().y) > 0 ? curve.back().y : curve.front().y;
}

}  // namespace kcv
