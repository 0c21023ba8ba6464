// The page's own crest is sought just before the gutter, and the facing page's beyond the mirror image of that crest.
// Between the two, the edge of a book hangs below the chord that joins them.
#include <algorithm>
#include <optional>

#include "book/landmarks/edge_walk.h"
#include "book/landmarks/gutter.h"

namespace kcv {
namespace {

// Whether the curve lies on the page's side of the chord between two of its points, clearly somewhere and on the whole.
// The upper edge weighs the point at `first` too; the lower edge only the points strictly between the two.
bool HangsBelowChord(const Contour& curve, PageEdge edge, int first, int last) {
  constexpr float kLeastDepth = 2.5F;
  constexpr float kLeastMeanDepth = 2;
  const cv::Point chord = curve[first] - curve[last];
  if (chord.x == 0) return false;
  const auto slope = static_cast<float>(static_cast<double>(chord.y) / chord.x);
  const float intercept = curve[last].y - curve[last].x * slope;

  int below = 0;
  float sum = 0;
  float deepest = 0;
  for (int index = edge == PageEdge::kUpper ? first : first + 1; index < last; ++index) {
    const float depth = Outward(edge) * (curve[index].x * slope + intercept - curve[index].y);
    if (depth <= 0) continue;
    ++below;
    sum += depth;
    deepest = std::max(deepest, depth);
  }
  const int span = last - first;
  return deepest >= kLeastDepth && (2 * below >= span || sum / span >= kLeastMeanDepth);
}

bool EdgeDips(const Contour& curve, PageEdge edge, int imageWidth) {
  constexpr int kLeastPointsBetweenCrests = 100;
  const ColumnBand nearGutter{2 * imageWidth / 3 + 40, 11 * imageWidth / 12 - 50};
  const std::optional<int> crest = FindCrest(curve, edge, TowardsGutter(0, LastIndex(curve)), nearGutter);
  if (!crest) return false;

  const ColumnBand beyondMirrorImage{.after = 2 * GutterColumn(imageWidth) - curve[*crest].x};
  const Walk facingPage = FromGutter(0, *crest - kLeastPointsBetweenCrests - 1);
  const IndexSpan raggedEnd = edge == PageEdge::kUpper ? IndexSpan{0, 1} : IndexSpan{};
  const int facingCrest = FindCrest(curve, edge, facingPage, beyondMirrorImage, raggedEnd).value_or(0);
  return HangsBelowChord(curve, edge, facingCrest, *crest);
}

}  // namespace

bool DipsAtGutter(const EdgeCurves& edges, int imageWidth) {
  return std::ranges::all_of(kBothEdges, [&](PageEdge edge) { return EdgeDips(edges[edge], edge, imageWidth); });
}

}  // namespace kcv
