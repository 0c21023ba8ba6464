// The outline seldom turns at the top page's own corner: it goes on down the stack of pages beneath. So each edge is
// followed inwards for as long as it climbs steeply. Where only one edge shows such a climb, or the two disagree, the
// other corner is placed so that the outer side is parallel to the gutter, or to the side as measured in the picture
// when that measurement is believable. Corners move only towards the gutter, but for the last check.
#include "book/landmarks/outer_side.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "book/landmarks/edge_walk.h"
#include "book/landmarks/side_line.h"

namespace kcv {
namespace {

// An edge, and how far along it the outer corner is believed to be.
class Corner {
 public:
  Corner(const Contour& curve, PageEdge edge) : curve_(curve), edge_(edge), index_(LastIndex(curve)) {}

  float X() const { return curve_[index_].x; }
  float Y() const { return curve_[index_].y; }
  float Width() const { return curve_.front().x - X(); }
  float Shift() const { return X() - curve_.back().x; }
  Contour EdgeUpToHere() const { return {curve_.begin(), curve_.begin() + index_ + 1}; }

  // To the first point right of `column`, in either direction.
  void PlaceBeyond(float column) { index_ = FirstBeyond(std::max<float>(curve_.back().x, column)).value_or(index_); }

  void AdvanceBeyond(float column) { PlaceBeyond(std::max(X(), column)); }

  // Strides inwards from `column` until `limit()`, and moves to the top of each steep climb. True when it ends on such
  // a top, with no descent after it.
  template <class Limit>
  bool Climb(float column, Limit limit) {
    constexpr float kStride = 10;
    constexpr double kSteepRise = 2.2;
    constexpr int kStepRise = 6;
    constexpr int kStridesOfAClimb = 3;
    constexpr int kMostDescent = 4;
    int row = curve_.back().y;
    int steepStrides = 0;
    bool onTop = false;
    while (column < limit()) {
      column += kStride;
      const int index = FirstBeyond(column).value_or(0);
      const int rise = Rise(edge_, row, curve_[index].y);
      row = curve_[index].y;
      steepStrides = rise >= kSteepRise ? steepStrides + 1 : 0;
      if (rise >= kStepRise || steepStrides >= kStridesOfAClimb) {
        index_ = index;
        onTop = true;
      }
      if (rise < -kMostDescent) onTop = false;
    }
    return onTop;
  }

 private:
  std::optional<int> FirstBeyond(float column) const {
    for (int index = LastIndex(curve_); index >= 0; --index) {
      if (curve_[index].x > column) return index;
    }
    return std::nullopt;
  }

  const Contour& curve_;
  PageEdge edge_;
  int index_;
};

using OuterCorners = EdgePair<Corner>;

// Which corners are on top of a climb. A climb found on the upper edge tells where to look on the lower.
EdgePair<bool> ClimbPageStack(OuterCorners& corners, float sideColumn) {
  // A search ends one such part of the width before the measured side, or after where the upper climb ended.
  constexpr float kPartsBeforeSide = 40;
  constexpr float kPartsAfterClimb = 30;
  Corner& upper = corners.upper;
  Corner& lower = corners.lower;
  const bool upperFound = upper.Climb(upper.X(), [&] { return sideColumn - upper.Width() / kPartsBeforeSide; });
  const float limit = upperFound ? lower.X() + upper.Shift() + (lower.Width() - upper.Shift()) / kPartsAfterClimb
                                 : sideColumn - lower.Width() / kPartsBeforeSide;
  return {upperFound, lower.Climb(lower.X() + upper.Shift() / 2, [&] { return limit; })};
}

// For each corner, the column that the other one implies if the outer side has the slope of `line`.
EdgePair<float> ColumnsBySlope(const OuterCorners& corners, SideLine line) {
  const float lean = (corners.upper.Y() - corners.lower.Y()) / Slope(line);
  return {corners.lower.X() + lean, corners.upper.X() - lean};
}

// The same if the outer side leans by as many columns as `line` does.
EdgePair<float> ColumnsByLean(const OuterCorners& corners, SideLine line) {
  const float lean = line.upper.x - line.lower.x;
  return {corners.lower.X() + lean, corners.upper.X() - lean};
}

// Moves the corner that lies further out than the other implies.
void AdvanceLaggingCorner(OuterCorners& corners, EdgePair<float> implied, PageEdge onTie) {
  const PageEdge lagging = corners[onTie].X() > implied[onTie] ? Opposite(onTie) : onTie;
  corners[lagging].AdvanceBeyond(implied[lagging]);
}

// `line` is the measured side when `measured`, and otherwise the gutter.
void Reconcile(OuterCorners& corners, EdgePair<bool> found, SideLine line, bool measured) {
  constexpr double kFoundSlopeTolerance = 0.04;
  constexpr double kFoundLeanTolerance = 0.05;
  constexpr double kPlainLeanTolerance = 0.03;
  constexpr double kPlainSlopeTolerance = 0.85 * kPlainLeanTolerance;
  if (found.upper != found.lower) {
    const PageEdge missing = found.upper ? PageEdge::kLower : PageEdge::kUpper;
    corners[missing].AdvanceBeyond((measured ? ColumnsBySlope : ColumnsByLean)(corners, line)[missing]);
    return;
  }
  const bool bothFound = found.upper;
  const float width = corners.upper.Width();
  const auto mismatch = [&] { return std::abs(corners.upper.Width() - corners.lower.Width()); };
  if (measured && mismatch() > (bothFound ? kFoundSlopeTolerance : kPlainSlopeTolerance) * width) {
    AdvanceLaggingCorner(corners, ColumnsBySlope(corners, line), PageEdge::kUpper);
    if (bothFound) return;
  }
  if (mismatch() > (bothFound ? kFoundLeanTolerance : kPlainLeanTolerance) * width) {
    AdvanceLaggingCorner(corners, ColumnsByLean(corners, line), PageEdge::kLower);
  }
}

// A corner that went much further than the other, and left the edges unequal, goes back to make them equal.
void UndoRunaway(OuterCorners& corners) {
  constexpr double kWidthTolerance = 0.03;
  constexpr double kShiftTolerance = 0.5;
  const double width = corners.upper.Width();
  const float excess = corners.lower.Width() - corners.upper.Width();
  if (std::abs(excess) <= kWidthTolerance * width) return;
  if (std::abs(corners.upper.Shift() - corners.lower.Shift()) <= kShiftTolerance * width) return;
  Corner& runaway = excess > 0 ? corners.upper : corners.lower;
  runaway.PlaceBeyond(runaway.X() - std::abs(excess));
}

}  // namespace

EdgeCurves FitPageSides(const EdgeCurves& edges, const cv::Mat& image) {
  const SideLine side = MeasureOuterSide(edges, image);
  const bool measured = IsBelievable(side, edges);

  OuterCorners corners{{edges.upper, PageEdge::kUpper}, {edges.lower, PageEdge::kLower}};
  const EdgePair<bool> found = ClimbPageStack(corners, std::min(side.upper.x, side.lower.x));
  Reconcile(corners, found, measured ? side : GutterLine(edges), measured);
  UndoRunaway(corners);
  return {corners.upper.EdgeUpToHere(), corners.lower.EdgeUpToHere()};
}

}  // namespace kcv
