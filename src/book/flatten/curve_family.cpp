// A camera above the middle of a page sees the middle line straight, and the other lines bent the more the nearer they
// are to an edge. So each curve is a straight line between evenly spaced end points, plus a share of the nearer edge's
// deviation from its own chord.
#include "book/flatten/curve_family.h"

#include <algorithm>

#include "book/flatten/curve.h"
#include "core/numeric.h"

namespace kcv {
namespace {

constexpr int kBands = 20;
constexpr int kMiddleCurve = kBands / 2;

Contour Padded(const Contour& curve, int count) {
  const int missing = count - PointCount(curve);
  const int spacing = PointCount(curve) / std::max(missing, 1);
  Contour padded;
  int added = 0;
  for (const cv::Point point : curve) {
    for (; added < missing && PointCount(padded) >= added * spacing; ++added) padded.push_back(point);
    padded.push_back(point);
  }
  return padded;
}

// How far a point lies below the edge's chord.
double Sag(const Contour& edge, int index) {
  const double chordRise = edge.back().y - edge.front().y;
  return edge[index].y - (edge.front().y + index * chordRise / PointCount(edge));
}

// Only near its ends can a page be steep; elsewhere a steep step is a flaw of the edge, and is smoothed out.
void LimitCurveSteps(Contour& curve) {
  const int fifth = PointCount(curve) / 5;
  for (int step = fifth; step < std::min(PointCount(curve) - fifth, StepCount(curve)); ++step) {
    curve[step + 1].y = curve[step].y + std::clamp(StepRise(curve, step), -1, 1);
  }
}

// The curve `number` bands below the upper edge. The one before it starts in `previousRow`.
Contour IntermediateCurve(const EdgeCurves& edges, int number, int previousRow) {
  const int count = PointCount(edges.upper);
  const cv::Point2d head = edges.upper.front();
  const cv::Point2d tail = edges.upper.back();
  const cv::Point2d headSpacing = (cv::Point2d(edges.lower.front()) - head) / kBands;
  const cv::Point2d tailSpacing = (cv::Point2d(edges.lower.back()) - tail) / kBands;
  const cv::Point2d advance = (tail + number * tailSpacing - head - number * headSpacing) / count;
  const cv::Point start = TruncToPoint({head.x + number * headSpacing.x, previousRow + headSpacing.y});
  const Contour& nearerEdge = number <= kMiddleCurve ? edges.upper : edges.lower;

  Contour curve{start};
  for (int index = 1; index < count; ++index) {
    const double bend = Sag(nearerEdge, index) * std::abs(number - kMiddleCurve) / kMiddleCurve;
    curve.push_back(TruncToPoint(cv::Point2d(start) + index * advance + cv::Point2d(0, bend)));
  }
  LimitCurveSteps(curve);
  return curve;
}

}  // namespace

EdgeCurves EqualisePointCounts(const EdgeCurves& edges) {
  const int count = MorePoints(edges);
  return {Padded(edges.upper, count), Padded(edges.lower, count)};
}

CurveFamily InterpolateCurveFamily(const EdgeCurves& edges) {
  const EdgeCurves equal = EqualisePointCounts(edges);
  CurveFamily family{equal.upper};
  for (int number = 1; number < kBands; ++number) {
    family.push_back(IntermediateCurve(equal, number, family.back().front().y));
  }
  family.push_back(equal.lower);
  return family;
}

}  // namespace kcv
