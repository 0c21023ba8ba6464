// Every strip between two landmarks will be stretched to the same width, so the samples should be evenly spaced on the
// paper, not in the picture. Paper that slopes away from the camera, or lies deep in the gutter, looks shorter than it
// is, and the upper edge is measured with an allowance for both. The lower edge is then divided in the same
// proportions.
#include "book/stretch/cleaning.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kcv {
namespace {

// Of two neighbours in one column the higher stays. The point after such a pair is not compared with it.
LandmarkCurve WithoutVerticalPairs(const LandmarkCurve& curve) {
  LandmarkCurve kept;
  bool afterPair = false;
  for (const cv::Point2f point : curve) {
    afterPair = !afterPair && !kept.empty() && point.x == kept.back().x;
    if (afterPair) {
      kept.back().y = std::min(kept.back().y, point.y);
    } else {
      kept.push_back(point);
    }
  }
  return kept;
}

// Estimates lengths on the paper along an upper edge.
class PaperRuler {
 public:
  explicit PaperRuler(const LandmarkCurve& edge) {
    constexpr double kDepthPerDoubling = 7;  // In units of the edge's whole range of rows.
    const auto [highest, lowest] = std::ranges::minmax(edge, {}, &cv::Point2f::y);
    top_ = std::min(highest.y, 10'000.0F);
    doublingDepth_ = (std::max(lowest.y, 0.0F) - top_) * kDepthPerDoubling + 0.001;
  }

  // The length of the segment from `from` to `to`, taken to lie as deep as `row`.
  float Length(cv::Point2d from, cv::Point2d to, double row) const {
    constexpr float kSteepestSlope = 1.5F;
    constexpr float kCliffSlope = 2;
    const float slope = std::abs((from.y - to.y) / (from.x - to.x + 1e-7));
    const double tilt = std::atan(double{slope > kSteepestSlope ? kCliffSlope : slope});
    const float weight = (row - top_) / doublingDepth_ + 1;
    return Distance(from, to) / std::cos(tilt) * weight;
  }

 private:
  float top_;
  float doublingDepth_;
};

// The first point and the inner samples. While sampling, each segment counts as deep as the point it leads to.
LandmarkCurve SampleEvenly(const LandmarkCurve& upper) {
  const PaperRuler ruler(upper);
  float total = 0;
  for (std::size_t i = 1; i < upper.size(); ++i) total += ruler.Length(upper[i - 1], upper[i], upper[i - 1].y);
  const float interval = total / kLandmarkIntervals;

  LandmarkCurve samples{upper.front()};
  float travelled = 0;
  for (std::size_t i = 1; i < upper.size() && samples.size() < kLandmarkIntervals; ++i) {
    travelled += ruler.Length(upper[i - 1], upper[i], upper[i].y);
    if (travelled <= interval) continue;
    samples.push_back(upper[i]);
    travelled -= interval;
  }
  return samples;
}

double SignedWidth(const LandmarkCurve& curve) { return double{curve.back().x} - curve.front().x; }

// The first point, and for each inner sample the first point of the lower edge beyond the same share of its width.
LandmarkCurve FindPartners(const Landmarks& edges, const LandmarkCurve& samples) {
  const float direction = SignedWidth(edges.upper) < 0 ? -1 : 1;
  const float widthRatio = SignedWidth(edges.upper) / SignedWidth(edges.lower);
  LandmarkCurve partners{edges.lower.front()};
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double offset = std::abs(double{samples[i].x} - samples.front().x);
    const float column = edges.lower.front().x + direction * offset / widthRatio;
    const auto isBeyond = [&](cv::Point2f point) { return direction * point.x > direction * column; };
    if (const auto partner = std::ranges::find_if(edges.lower, isBeyond); partner != edges.lower.end()) {
      partners.push_back(*partner);
    }
  }
  return partners;
}

// The last strip is given a least width, even if that takes it beyond the edge's end.
void AppendEnd(LandmarkCurve& samples, cv::Point2f end, float direction) {
  constexpr float kNarrowestLastStrip = 10;
  const float last = samples.back().x;
  samples.emplace_back(std::abs(end.x - last) > kNarrowestLastStrip ? end.x : last + direction * kNarrowestLastStrip,
                       end.y);
}

bool AdvancesSteadily(const LandmarkCurve& curve, float direction) {
  constexpr float kTooNarrowStrip = 5;
  const auto falters = [&](cv::Point2f a, cv::Point2f b) { return direction * (double{b.x} - a.x) <= kTooNarrowStrip; };
  return std::ranges::adjacent_find(curve, falters) == curve.end();
}

bool StaysLevelWithItsEnds(const LandmarkCurve& curve, double tolerance) {
  const auto [top, bottom] = std::minmax(curve.front().y, curve.back().y);
  return std::all_of(curve.begin() + 1, curve.end(), [least = top - tolerance, most = bottom + tolerance](auto point) {
    return point.y >= least && point.y <= most;
  });
}

double Height(cv::Point2f upper, cv::Point2f lower) { return double{lower.y} - upper.y; }

bool IsPlausiblePage(const Landmarks& page, float direction) {
  constexpr double kHeightsPerBulge = 15;
  constexpr std::pair kWidthRatios(0.88, 1.14);
  constexpr std::pair kHeightRatios(0.82, 1.18);
  const auto isBetween = [](double ratio, auto limits) { return ratio > limits.first && ratio < limits.second; };
  // Judged in double: a float tolerance would let a point a few millionths of a pixel outside the band pass.
  const double gutterHeight = Height(page.upper.front(), page.lower.front());
  const double outerHeight = Height(page.upper.back(), page.lower.back());
  const auto isSmooth = [&](const LandmarkCurve& curve) {
    return AdvancesSteadily(curve, direction) && StaysLevelWithItsEnds(curve, gutterHeight / kHeightsPerBulge);
  };
  return page.upper.size() == page.lower.size() && isSmooth(page.upper) && isSmooth(page.lower) &&
         isBetween(SignedWidth(page.upper) / SignedWidth(page.lower), kWidthRatios) &&
         isBetween(gutterHeight / outerHeight, kHeightRatios);
}

Landmarks LevelLinesAround(const Landmarks& page) {
  const float start = page.lower.front().x;
  const float end = page.lower.back().x;
  const float top = std::min(page.upper.front().y, page.upper.back().y);
  const float bottom = std::max(page.lower.front().y, page.lower.back().y);
  return {{{start, top}, {end, top}}, {{start, bottom}, {end, bottom}}};
}

LandmarkCurve Densify(const LandmarkCurve& polyline) {
  const double direction = polyline[1].x < polyline[0].x ? -1 : 1;
  LandmarkCurve dense;
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    const cv::Point2d from = polyline[i - 1];
    const cv::Point2d step = cv::Point2d(polyline[i]) - from;
    for (int columns = 0; columns < direction * step.x; ++columns) {
      dense.emplace_back(from.x + direction * columns, direction * columns * step.y / step.x + from.y);
    }
  }
  return dense;
}

}  // namespace

Landmarks CleanLandmarkCurves(const Landmarks& edges) {
  if (edges.upper.size() == 2 && edges.lower.size() == 2) return edges;
  const Landmarks thinned{WithoutVerticalPairs(edges.upper), WithoutVerticalPairs(edges.lower)};
  const float direction = SignedWidth(thinned.lower) < 0 ? -1 : 1;

  const LandmarkCurve samples = SampleEvenly(thinned.upper);
  Landmarks page{samples, FindPartners(thinned, samples)};
  for (const PageEdge edge : kBothEdges) AppendEnd(page[edge], thinned[edge].back(), direction);
  if (page.upper.size() == 2 || page.lower.size() == 2) page = EndsOf(page);
  return IsPlausiblePage(page, direction) ? page : LevelLinesAround(page);
}

Landmarks DensifyLandmarkCurves(const Landmarks& polylines) {
  return {Densify(polylines.upper), Densify(polylines.lower)};
}

}  // namespace kcv
