// A punch makes two or more holes in a line along one edge. Two or three of them are centred on that edge; a longer
// row is convincing wherever it lies.
#include "ops/hole_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace kcv {
namespace {

using Coordinate = float cv::Point2f::*;
constexpr Coordinate kX = &cv::Point2f::x;
constexpr Coordinate kY = &cv::Point2f::y;

struct Direction {
  Coordinate along;
  Coordinate across;
  int cv::Size::*length;
};
constexpr Direction kHorizontal{kX, kY, &cv::Size::width};
constexpr Direction kVertical{kY, kX, &cv::Size::height};

// What lies closer to an edge than this is the edge's own shadow.
constexpr int kEdgeClearance = 10;
constexpr int kTopClearance = 5;

float Apart(const HoleCandidate& a, const HoleCandidate& b, Coordinate coordinate) {
  return std::abs(a.centre.*coordinate - b.centre.*coordinate);
}

// A test for the holes that have about the same `coordinate` as `first`.
auto InLineWith(const HoleCandidate& first, Coordinate coordinate) {
  static constexpr float kLargestOffset = 20;
  return [first, coordinate](const HoleCandidate& hole) {
    return Apart(first, hole, coordinate) <= std::min(hole.sizeX, kLargestOffset);
  };
}

void SortBy(Holes& holes, Coordinate coordinate) {
  std::ranges::stable_sort(holes, {}, [&](const HoleCandidate& hole) { return hole.centre.*coordinate; });
}

// The longest run of holes that lie in one line, sorted along it; empty unless it looks punched.
Holes KeepLongestHoleRun(Holes holes, const Direction& direction, cv::Size page) {
  constexpr std::size_t kConvincingRun = 4;
  SortBy(holes, direction.across);
  Holes longest;
  Holes run;
  for (const HoleCandidate& hole : holes) {
    if (!run.empty() && Apart(hole, run.back(), direction.across) >= run.front().sizeX) run.clear();
    run.push_back(hole);
    if (run.size() > longest.size()) longest = run;
  }
  if (longest.size() < 2) return {};

  SortBy(longest, direction.along);
  const float middle = std::midpoint(longest.front().centre.*direction.along, longest.back().centre.*direction.along);
  const int pageMiddle = page.*direction.length / 2;
  const int tolerance = std::min(page.width, page.height) / 20;
  return std::abs(middle - pageMiddle) < tolerance || longest.size() >= kConvincingRun ? longest : Holes();
}

struct Margins {
  Holes left, right, top, bottom, corners;
};

// A hole in a corner also belongs to the left or the right margin.
Margins SortIntoMargins(const Holes& holes, cv::Size page) {
  const int leftEnd = page.width / 10;
  const int rightStart = 9 * page.width / 10;
  const int topEnd = page.height / 5;
  const int bottomStart = 4 * page.height / 5;
  Margins margins;
  for (const HoleCandidate& hole : holes) {
    const auto [x, y] = hole.centre;
    if (kEdgeClearance < x && x < leftEnd) margins.left.push_back(hole);
    if (rightStart < x && x < page.width - kEdgeClearance) margins.right.push_back(hole);
    const bool atSide = x < leftEnd || x > rightStart;
    if (kTopClearance < y && y < topEnd) (atSide ? margins.corners : margins.top).push_back(hole);
    if (bottomStart < y && y < page.height - kEdgeClearance) {
      (atSide ? margins.corners : margins.bottom).push_back(hole);
    }
  }
  return margins;
}

}  // namespace

Holes GroupAlignedHoles(Holes holes) {
  if (holes.size() < 3) return holes;
  Holes aligned;
  while (!holes.empty()) {
    const HoleCandidate first = holes.front();
    holes.erase(holes.begin());
    const auto inColumn = std::ranges::count_if(holes, InLineWith(first, kX));
    const auto inRow = std::ranges::count_if(holes, InLineWith(first, kY));
    if (inColumn == 0 && inRow == 0) continue;

    const auto inLine = InLineWith(first, inColumn > inRow ? kX : kY);
    aligned.push_back(first);
    std::ranges::copy_if(holes, std::back_inserter(aligned), inLine);
    std::erase_if(holes, inLine);
  }
  return aligned;
}

Holes SelectEdgeHoles(Holes holes, cv::Size page) {
  SortBy(holes, kY);
  const Margins margins = SortIntoMargins(holes, page);
  const Holes bottom = KeepLongestHoleRun(margins.bottom, kHorizontal, page);
  const Holes top = KeepLongestHoleRun(margins.top, kHorizontal, page);

  Holes selected;
  for (const Holes& row : {bottom, top, KeepLongestHoleRun(margins.right, kVertical, page),
                           KeepLongestHoleRun(margins.left, kVertical, page)}) {
    selected.insert(selected.end(), row.begin(), row.end());
  }
  for (const HoleCandidate& corner : margins.corners) {
    for (const Holes* row : {&bottom, &top}) {
      if (!row->empty() && Apart(corner, row->front(), kY) < row->front().sizeX) selected.push_back(corner);
    }
  }
  return selected;
}

}  // namespace kcv
