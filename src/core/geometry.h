// Points, rectangles and quadrilaterals in pixel coordinates: x to the right, y downward.
#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

using Contour = std::vector<cv::Point>;

// Four corners, neighbours sharing an edge.
using Quad = std::array<cv::Point, 4>;
using Quad2f = std::array<cv::Point2f, 4>;

// The rectangle functions here cannot overflow, whatever the coordinates; cv::Rect's own operators can.

// Right and bottom are exclusive. Edges in the wrong order give a negative width or height.
cv::Rect RectFromEdges(int left, int top, int right, int bottom);

// The part of `rect` that lies in a picture of size `bounds`; an empty rectangle when there is none.
cv::Rect ClipRect(const cv::Rect& rect, cv::Size bounds);

// Whether `rect` has pixels and all of them lie in a picture of size `bounds`.
bool FitsInside(const cv::Rect& rect, cv::Size bounds);

// The same for a rectangle that may have a width or a height of 0.
bool LiesWithin(const cv::Rect& rect, cv::Size bounds);

// Each coordinate toward zero. (Assigning a cv::Point2f to a cv::Point rounds.)
cv::Point TruncToPoint(cv::Point2d point);
Quad TruncToQuad(const Quad2f& corners);

// Each coordinate to the nearest integer.
Quad RoundToQuad(const Quad2f& corners);

Quad2f ToQuad2f(const Quad& corners);

// The rectangle's own outermost pixels, clockwise from the top left.
Quad CornerPixels(const cv::Rect& rect);

template <class Point>
std::array<Point, 4> Shifted(std::array<Point, 4> corners, const Point& offset) {
  for (Point& corner : corners) corner += offset;
  return corners;
}

// Each corner moved to the nearest pixel of a picture of size `bounds`.
Quad ClampToImage(Quad corners, cv::Size bounds);

// For an upright rectangle: bottom-left, top-left, top-right, bottom-right.
Quad2f Corners(const cv::RotatedRect& rect);

// The same rectangle with an angle from -45 to 45.
cv::RotatedRect normalizeRectAngle(cv::RotatedRect rect);

double Distance(cv::Point2d a, cv::Point2d b);

// The distance, rounded down to an even number.
int EvenDistance(cv::Point2d a, cv::Point2d b);

}  // namespace kcv
