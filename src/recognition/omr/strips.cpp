// The outer ends of the top and bottom rows give the frame's left and right borders, and each pair of side markers a
// line across it. Every strip is straightened by itself, which takes out what skew the page still has. The header is
// cut exactly along its lines, since its layout is given in fractions of it; the other strips are cut a few pixels
// inside theirs, which leaves out the rules printed between them.
#include "recognition/omr/strips.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/handles.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "document/crop.h"
#include "ops/fixed_point_rotator.h"

namespace kcv {
namespace {

const cv::Scalar kWhite = cv::Scalar::all(255);

// The line through two points.
struct Line {
  cv::Point from;
  cv::Point to;

  bool IsVertical() const { return from.x == to.x; }
  double Slope() const { return static_cast<float>(to.y - from.y) / static_cast<float>(to.x - from.x); }

  cv::Point PointAt(float x) const {
    return TruncToPoint(cv::Point2f(x, static_cast<float>(from.y + Slope() * (double{x} - from.x))));
  }
};

// (0, 0) for parallel lines.
cv::Point IntersectLines(const Line& a, const Line& b) {
  if (a.IsVertical() && b.IsVertical()) return {};
  if (b.IsVertical()) return a.PointAt(b.from.x);
  if (a.IsVertical()) return b.PointAt(a.from.x);
  if (a.Slope() == b.Slope()) return {};
  return a.PointAt((a.from.x * a.Slope() - b.from.x * b.Slope() - a.from.y + b.from.y) / (a.Slope() - b.Slope()));
}

cv::Point TopRight(const cv::Rect& marker) { return {marker.br().x, marker.y}; }
cv::Point BottomLeft(const cv::Rect& marker) { return {marker.x, marker.br().y}; }

// What strips are turned on. Its centre is the pivot, so its width decides to which pixel their edges round: an area
// whose rows do not fill whole 32-bit words lies on a canvas with a pixel for each byte of a padded row.
cv::Size RotationCanvas(cv::Size area) {
  return area.width % 4 == 0 ? area : cv::Size(static_cast<int>(PaddedRowBytes(area.width, 3)), area.height);
}

cv::Mat RectifyStrip(const cv::Mat& area, const Quad& corners) {
  const float smallestTurn = normalizeRectAngle(EnclosingRect(corners)).angle;
  return FixedPointRotator(area, smallestTurn, RotationCanvas(area.size())).Rotate(corners, kWhite);
}

// Lines that are nearly parallel, as those of a false frame can be, meet far outside.
bool LiesOn(const cv::Mat& area, const Quad& corners) {
  return std::ranges::all_of(corners, [&](cv::Point corner) { return corner.inside(cv::Rect({}, area.size())); });
}

}  // namespace

std::vector<RowLine> ComputeOmrRowLines(const MarkerFrame& frame) {
  const Line leftBorder{BottomLeft(frame.top.front()), frame.bottom.front().tl()};
  const Line rightBorder{frame.top.back().br(), TopRight(frame.bottom.back())};
  const auto betweenBorders = [&](const Line& line) {
    return RowLine{IntersectLines(leftBorder, line), IntersectLines(rightBorder, line)};
  };

  std::vector<RowLine> lines{betweenBorders({leftBorder.from, rightBorder.from})};
  for (std::size_t pair = 0; pair + 1 < frame.left.size(); ++pair) {
    lines.push_back(betweenBorders({TopRight(frame.left[pair]), TopRight(frame.right[pair])}));
  }
  lines.push_back(betweenBorders({frame.left.back().br(), frame.right.back().br()}));
  return lines;
}

std::vector<cv::Mat> RectifyOmrStrips(const std::vector<RowLine>& lines, const cv::Mat& area) {
  const cv::Mat colour = AsColour(area);
  std::vector<cv::Mat> strips(lines.size() - 1);
  for (std::size_t row = 0; row < strips.size(); ++row) {
    const Quad corners{lines[row].left, lines[row].right, lines[row + 1].right, lines[row + 1].left};
    if (!LiesOn(area, corners)) continue;
    strips[row] = row == 0 ? WarpToLandscape(area, EnclosingRect(corners)) : RectifyStrip(colour, corners);
  }
  return strips;
}

}  // namespace kcv
