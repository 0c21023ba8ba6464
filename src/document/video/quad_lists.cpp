/*
 * Compares quadrilaterals by their corners and edges, and thins lists of them in place. Two tests
 * carry the geometry, a point against a quad and a segment against a segment; pairs with common
 * corners are also judged by corner distance. Corners must follow one another round the outline,
 * in either direction, since each is joined to the next and the last to the first.
 */
#include "document/video/quad_lists.h"

#include <algorithm>
#include <cmath>

namespace kcv {
namespace {

const cv::Point2f& NextCorner(const Quad2f& quad, int corner) { return quad[(corner + 1) % 4]; }
const cv::Point2f& OppositeCorner(const Quad2f& quad, int corner) { return quad[(corner + 2) % 4]; }

cv::Point2f Centre(const Quad2f& quad) { return (quad[0] + quad[1] + quad[2] + quad[3]) / 4; }

// Whether a corner of `quad` lies inside `other`, or their edges meet.
bool ReachesInto(const Quad2f& quad, const Quad2f& other) {
  // One-sided: false when `other` lies wholly within `quad`. The callers choose the order of the
  // arguments to tell the inner quad from the outer.
  for (int corner = 0; corner < 4; ++corner) {
    if (IsStrictlyInside(quad[corner], other)) return true;
    for (int edge = 0; edge < 4; ++edge) {
      if (SegmentsIntersect(quad[corner], NextCorner(quad, corner), other[edge], NextCorner(other, edge))) return true;
    }
  }
  return false;
}

struct SharedCorner {
  int ofEarlier;
  int ofLater;
};

std::vector<SharedCorner> SharedCorners(const Quad2f& earlier, const Quad2f& later) {
  constexpr double kSameCorner = 15;
  std::vector<SharedCorner> shared;
  // The later quad's corners are the outer loop, so the pairs come sorted by `ofLater`, which
  // FindDuplicate relies on.
  for (int ofLater = 0; ofLater < 4; ++ofLater) {
    for (int ofEarlier = 0; ofEarlier < 4; ++ofEarlier) {
      if (Distance(later[ofLater], earlier[ofEarlier]) < kSameCorner) shared.push_back({ofEarlier, ofLater});
    }
  }
  return shared;
}

enum class Duplicate { kNeither, kEarlier, kLater };

Duplicate FindDuplicate(const Quad2f& earlier, const Quad2f& later) {
  const std::vector<SharedCorner> shared = SharedCorners(earlier, later);
  if (shared.empty()) return Duplicate::kNeither;
  if (shared.size() == 1) {
    // The quad whose far corner lies within the other is the one to go; if neither does, both
    // stay.
    if (IsStrictlyInside(OppositeCorner(earlier, shared[0].ofEarlier), later)) return Duplicate::kEarlier;
    if (IsStrictlyInside(OppositeCorner(later, shared[0].ofLater), earlier)) return Duplicate::kLater;
    return Duplicate::kNeither;
  }
  // If the later quad's corners 0 and 1 lie at the earlier one's 3 and 2, the pairs are {3, 0} and
  // {2, 1}: a common edge, so both stay. Three or more pairs cost the earlier quad its place.
  const bool sideBySide =
      shared.size() == 2 && shared[1].ofLater == shared[0].ofLater + 1 && shared[1].ofEarlier != shared[0].ofEarlier;
  return sideBySide ? Duplicate::kNeither : Duplicate::kEarlier;
}

}  // namespace

std::array<double, 4> SideLengths(const Quad2f& quad) {
  return {Distance(quad[0], quad[1]), Distance(quad[1], quad[2]), Distance(quad[2], quad[3]),
          Distance(quad[3], quad[0])};
}

bool IsStrictlyInside(cv::Point2d point, const Quad2f& quad) {
  int sides = 0;
  for (int edge = 0; edge < 4; ++edge) {
    const cv::Point2d from = quad[edge];
    const double turn = (cv::Point2d(NextCorner(quad, edge)) - from).cross(point - from);
    // Each edge adds 1 or -1 by the side the point is on, and 0 if it is in line, so only a point
    // on the same side of all four reaches 4 or -4.
    sides += (turn > 0) - (turn < 0);
  }
  return std::abs(sides) == 4;
}

bool SegmentsIntersect(cv::Point2d p1, cv::Point2d p2, cv::Point2d q1, cv::Point2d q2) {
  constexpr double kParallel = 1e-6;
  const double determinant = (p2 - p1).cross(q2 - q1);
  // Also catches segments of no length, and keeps the divisions below from a zero divisor.
  if (std::abs(determinant) <= kParallel) return false;
  const double alongP = (q2 - q1).cross(p1 - q1) / determinant;
  const double alongQ = (p2 - p1).cross(p1 - q1) / determinant;
  return alongP >= 0 && alongP <= 1 && alongQ >= 0 && alongQ <= 1;
}

void DropIntersectingQuads(QuadList& quads) {
  for (auto keeper = std::ssize(quads) - 1; keeper >= 0; --keeper) {
    for (auto other = std::ssize(quads) - 1; other >= 0; --other) {
      if (other == keeper || !ReachesInto(quads[other], quads[keeper])) continue;
      quads.erase(quads.begin() + other);
      // The keeper has moved down one place with the erasure: from 3 to 2 if entry 1 went.
      if (other < keeper) --keeper;
    }
  }
}

void DropQuadsOverlappingOthers(const QuadList& references, QuadList& candidates) {
  std::erase_if(candidates, [&](const Quad2f& candidate) {
    return std::ranges::any_of(references, [&](const Quad2f& reference) {
      return IsStrictlyInside(Centre(candidate), reference) || ReachesInto(candidate, reference);
    });
  });

  // No edge of the remaining candidates crosses a reference, so this finds one that encloses a
  // reference away from its own centre.
  const auto enclosing = std::find_if(candidates.rbegin(), candidates.rend(), [&](const Quad2f& candidate) {
    return std::ranges::any_of(references, [&](const Quad2f& reference) { return ReachesInto(reference, candidate); });
  });
  if (enclosing != candidates.rend()) candidates.erase(std::prev(enclosing.base()));
}

void DropQuadsSharingCorners(QuadList& quads) {
  for (auto later = std::ssize(quads) - 1; later >= 1; --later) {
    for (auto earlier = later - 1; earlier >= 0; --earlier) {
      const Duplicate duplicate = FindDuplicate(quads[earlier], quads[later]);
      if (duplicate == Duplicate::kLater) {
        quads.erase(quads.begin() + later);
        break;
      }
      if (duplicate == Duplicate::kEarlier) {
        quads.erase(quads.begin() + earlier);
        // The later quad has moved down one place and is still compared with the rest.
        --later;
      }
    }
  }
}

}  // namespace kcv
