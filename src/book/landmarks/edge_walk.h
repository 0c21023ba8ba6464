// Walking along the edges of a page in the working image.
//
// That image always shows a left page, and both of its EdgeCurves run from the gutter (index 0, on the right) to the
// outer side. So one routine serves both edges: it needs only to be told which way is out of the page.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "book/edge_pair.h"

namespace kcv {

inline int LastIndex(const Contour& curve) { return static_cast<int>(curve.size()) - 1; }

// The points of a closed outline from `first` to `last`, both included, passing its end where need be. Equal indices
// give the whole way round.
Contour ArcOf(const Contour& outline, int first, int last);

// How far row `y` lies beyond row `reference`, away from the page.
constexpr int Rise(PageEdge edge, int reference, int y) { return Outward(edge) * (y - reference); }

// The indices from `first` to `last`, both included, in the order of a walk; none when `last` is the smaller.
using Walk = std::vector<int>;
Walk FromGutter(int first, int last);
Walk TowardsGutter(int first, int last);

// The columns strictly between two others.
struct ColumnBand {
  int after = 0;
  int before = std::numeric_limits<int>::max();
};

// The indices from `first` to `last`, both included; none when `last` is the smaller.
struct IndexSpan {
  int first = 0;
  int last = -1;

  bool Holds(int index) const { return first <= index && index <= last; }
};

// The first crest that the walk meets in the band: the point that stands out furthest before the edge falls back by
// more than a pixel. A crest within `tentative` (a ragged end, or the index that stands for no crest) does not stop
// the walk.
std::optional<int> FindCrest(const Contour& curve, PageEdge edge, const Walk& walk, ColumnBand band,
                             IndexSpan tentative = {});

// Where the gutter is expected.
constexpr int GutterColumn(int imageWidth) { return 5 * imageWidth / 6; }

// Whether both edges run so far to the right that they must have passed the gutter.
bool ReachesFacingPage(const EdgeCurves& edges, int imageWidth);

// The horizontal extent of an edge.
inline int EdgeWidth(const Contour& curve) { return curve.front().x - curve.back().x; }

inline int GutterHeight(const EdgeCurves& edges) { return edges.lower.front().y - edges.upper.front().y; }
inline int OuterHeight(const EdgeCurves& edges) { return edges.lower.back().y - edges.upper.back().y; }

// The row of whichever end of the edge stands out further.
int OutermostEndRow(const Contour& curve, PageEdge edge);

}  // namespace kcv
