// Two rectangles are compared by how many corners of one lie in the other, slightly enlarged. With three or four it is
// a detail of the other. With two, they are parts of one document that meet along a side, and the other is grown out
// to its far edge.
#include "document/rect_merge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "core/geometry.h"
#include "core/numeric.h"

namespace kcv {
namespace {

using Rects = std::vector<cv::RotatedRect>;

// Seen along the rectangle's own axes, a point inside has corners on all sides of it. Offsets are truncated, so a point
// within a pixel of an edge may see them in only three quadrants, or in two opposite ones.
bool PointInRotatedRect(const cv::RotatedRect& rect, cv::Point2f point) {
  const auto radians = static_cast<float>(rect.angle * (-CV_PI / 180));
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  unsigned quadrants = 0;  // One bit for each, going round.
  for (const cv::Point2f corner : Corners(rect)) {
    const cv::Point2f offset = point - corner;
    const auto [u, v] = TruncToPoint({cosine * offset.x - sine * offset.y, sine * offset.x + cosine * offset.y});
    if (v >= 0) {
      quadrants |= u >= 0 ? 0b0001 : 0b0010;
    } else if (u != 0) {
      quadrants |= u < 0 ? 0b0100 : 0b1000;
    }
  }
  return std::popcount(quadrants) >= 3 || quadrants == 0b0101 || quadrants == 0b1010 || quadrants == 0;
}

int PointLineDistance(cv::Point2d point, cv::Point2d from, cv::Point2d to) {
  if (from == to) return 0;
  return TruncToInt(std::trunc(std::abs((to - from).cross(point - from))) / Distance(from, to));
}

std::ptrdiff_t CornersWithin(const cv::RotatedRect& rect, cv::RotatedRect other) {
  constexpr double kAllowance = 0.1;
  constexpr int kLargestAllowance = 15;
  for (float* side : {&other.size.width, &other.size.height}) {
    *side += std::min(TruncToInt(kAllowance * *side), kLargestAllowance);
  }
  return std::ranges::count_if(TruncToQuad(Corners(rect)),
                               [&](cv::Point corner) { return PointInRotatedRect(other, corner); });
}

// Indexes: two corners of the first lie in the second.
using Pair = std::pair<std::size_t, std::size_t>;

// A rectangle pairs only with the first neighbour that is named with it; a further one waits for another pass.
std::vector<Pair> DisjointPairs(const Rects& rects) {
  std::vector<Pair> pairs;
  std::vector<bool> named(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    for (std::size_t j = 0; j < rects.size(); ++j) {
      if (i == j || CornersWithin(rects[i], rects[j]) != 2) continue;
      if (!named[i] && !named[j]) pairs.emplace_back(i, j);
      named[i] = named[j] = true;
    }
  }
  return pairs;
}

// The first edge, from corner k to the next, that lies in `rect` enlarged by a tenth.
std::optional<int> EdgeWithin(const Quad2f& corners, cv::RotatedRect rect) {
  constexpr double kEnlargement = 1.1;
  rect.size = cv::Size2d(rect.size) * kEnlargement;
  for (int k = 0; k < 4; ++k) {
    if (PointInRotatedRect(rect, corners[k]) && PointInRotatedRect(rect, corners[(k + 1) % 4])) return k;
  }
  return std::nullopt;
}

// `base`, lengthened out to the edge of `part` that lies opposite `sharedEdge`.
cv::RotatedRect GrownOver(cv::RotatedRect base, const cv::RotatedRect& part, int sharedEdge) {
  const Quad2f corners = Corners(part);
  const cv::Point2f farFrom = corners[(sharedEdge + 2) % 4];
  const cv::Point2f farTo = corners[(sharedEdge + 3) % 4];
  const cv::Point2f side = farFrom - corners[(sharedEdge + 1) % 4];

  const int farLength = TruncToInt(static_cast<float>(Distance(farFrom, farTo)));
  const bool alongHeight = std::abs(farLength - part.size.height) > std::abs(farLength - part.size.width);
  const float partLength = alongHeight ? part.size.height : part.size.width;
  const float baseLength = alongHeight ? base.size.height : base.size.width;

  const int reach = PointLineDistance(base.center, farFrom, farTo);
  const cv::Point2f shift = cv::Point2f(std::abs(side.x), std::abs(side.y)) / partLength * (reach - baseLength / 2) / 2;
  base.center += PointLineDistance(base.center - shift, farFrom, farTo) < reach ? -shift : shift;
  base.size += cv::Size2f(shift * 2);
  return base;
}

// Both have normalised angles. Nothing when they do not lie alike, or share no edge.
std::optional<cv::RotatedRect> Merged(const cv::RotatedRect& part, const cv::RotatedRect& base) {
  constexpr int kUnlikeTilt = 10;
  if (std::abs(std::abs(TruncToInt(part.angle)) - std::abs(TruncToInt(base.angle))) >= kUnlikeTilt) return std::nullopt;
  const std::optional<int> sharedEdge = EdgeWithin(Corners(part), base);
  if (!sharedEdge) return std::nullopt;
  return GrownOver(base, part, *sharedEdge);
}

bool LiesInAny(const cv::RotatedRect& rect, const Rects& others) {
  return std::ranges::any_of(others, [&](const cv::RotatedRect& other) { return CornersWithin(rect, other) >= 3; });
}

// Removes from `remaining` the rectangles that lie in one of `survivors`, or in another that remains. The largest are
// settled first, so of two that contain each other one stays.
void DropContained(std::map<std::size_t, cv::RotatedRect>& remaining, Rects survivors) {
  std::vector<std::pair<std::size_t, cv::RotatedRect>> bySize(remaining.begin(), remaining.end());
  std::ranges::stable_sort(bySize, std::greater(), [](const auto& entry) { return entry.second.size.area(); });
  for (const auto& [index, rect] : bySize) {
    if (LiesInAny(rect, survivors)) {
      remaining.erase(index);
    } else {
      survivors.push_back(rect);
    }
  }
}

}  // namespace

Rects mergeRotatedRects(Rects rects) {
  std::erase_if(rects, [](const cv::RotatedRect& rect) { return rect.size.empty(); });
  std::map<std::size_t, cv::RotatedRect> remaining;
  for (std::size_t index = 0; index < rects.size(); ++index) remaining[index] = rects[index];

  Rects merged;
  for (const auto& [part, base] : DisjointPairs(rects)) {
    if (const auto whole = Merged(normalizeRectAngle(rects[part]), normalizeRectAngle(rects[base]))) {
      merged.push_back(*whole);
      remaining.erase(part);
      remaining.erase(base);
    }
  }
  DropContained(remaining, merged);

  Rects result;
  for (const auto& [index, rect] : remaining) result.push_back(rect);
  result.insert(result.end(), merged.begin(), merged.end());
  return result;
}

}  // namespace kcv
