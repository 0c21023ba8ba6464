// The outline is cut into segments. A segment's band starts at the nearest border of the picture and reaches about as
// far into the page as the margin is wide, so that it holds the paper to fill the margin from. A segment whose ends are
// nearest to different borders turns a corner. Where the outline changes sides between two segments, the second band is
// stretched over that corner instead.
#include "ops/border_bands.h"

#include <algorithm>
#include <cstdlib>

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"

namespace kcv {
namespace {

// An end of a segment.
struct End {
  End(cv::Point point, cv::Point last, cv::Point pageOrigin)
      : at(point),
        gap(std::min(at.x, last.x - at.x), std::min(at.y, last.y - at.y)),
        left(gap.x == at.x),
        top(gap.y == at.y),
        onHorizontalEdge(gap.x - pageOrigin.x >= gap.y - pageOrigin.y) {}

  cv::Point at;
  cv::Point gap;  // To the nearer border of the picture, on each axis.
  bool left;
  bool top;
  bool onHorizontalEdge;
};

// `last` is the picture's bottom right pixel.
Band BandOfSegment(const End& a, const End& b, cv::Point last) {
  const cv::Point least(std::min(a.at.x, b.at.x), std::min(a.at.y, b.at.y));
  const cv::Point inside = least - cv::Point(std::max(a.gap.x, b.gap.x), std::max(a.gap.y, b.gap.y));
  const cv::Point gaps = a.gap + b.gap;
  const cv::Size span(std::abs(a.at.x - b.at.x) + 1, std::abs(a.at.y - b.at.y) + 1);

  if (a.onHorizontalEdge != b.onHorizontalEdge) {
    const bool left = a.left || b.left;
    if (left && a.top && b.top) return {{0, 0, gaps.x + 1, gaps.y + 1}, BandKind::kTopLeft};
    if (left) return {{0, least.y, gaps.x + 1, last.y - least.y}, BandKind::kBottomLeft};
    if (a.top || b.top) return {{least.x, 0, last.x - least.x, gaps.y + 1}, BandKind::kTopRight};
    return {{inside, cv::Size(last - inside)}, BandKind::kBottomRight};
  }
  if (a.onHorizontalEdge) {
    if (a.top) return {{least.x, 0, span.width, gaps.y}, BandKind::kTop};
    return {{least.x, inside.y, span.width, last.y - inside.y}, BandKind::kBottom};
  }
  if (a.left) return {{0, least.y, gaps.x, span.height}, BandKind::kLeft};
  return {{a.at.x - b.gap.x, least.y, gaps.x, std::max(span.height, last.y - least.y)}, BandKind::kRight};
}

cv::Rect StretchOverCorner(const Band& band, BandKind previous, cv::Point last) {
  const auto [x, y, width, height] = band.area;
  const auto turns = [&](BandKind from, BandKind to) { return previous == from && band.kind == to; };
  using enum BandKind;
  if (turns(kTop, kLeft)) return {x, 0, width, height + y};
  if (turns(kBottom, kLeft)) return {x, 0, width, last.y - y};
  if (turns(kTop, kRight)) return {x, 0, last.x - x, height + y};
  if (turns(kBottom, kRight) || turns(kRight, kBottom)) return {x, y, last.x - x, last.y - y + height};
  if (turns(kRight, kTop)) return {x, y, last.x - x, height};
  if (turns(kLeft, kTop) || turns(kLeft, kBottom)) return {0, y, width + x, height};
  return band.area;
}

cv::Rect OverlapNeighbours(const cv::Rect& area, cv::Size picture) {
  constexpr double kGrowth = 1.2;
  const cv::Point corner(std::clamp(area.x, 0, picture.width - 1), std::clamp(area.y, 0, picture.height - 1));
  return ClipRect({corner, cv::Size(TruncToInt(area.width * kGrowth), TruncToInt(area.height * kGrowth))}, picture);
}

}  // namespace

std::vector<Band> BorderBands(const Contour& outline, cv::Size picture) {
  constexpr std::size_t kShortestSegment = 4;
  const std::size_t step = outline.size() / kOutlineSegments;
  const cv::Point last(picture.width - 1, picture.height - 1);
  const cv::Point pageOrigin = cv::boundingRect(outline).tl();

  std::vector<Band> bands;
  BandKind previous = BandKind::kTop;
  for (std::size_t begin = 0, limit = step + 1; begin < outline.size(); begin = limit, limit += step) {
    const std::size_t end = std::min(limit, outline.size());
    if (end - begin < kShortestSegment) continue;
    const Band band = BandOfSegment({outline[begin], last, pageOrigin}, {outline[end - 1], last, pageOrigin}, last);
    const cv::Rect area = OverlapNeighbours(StretchOverCorner(band, previous, last), picture);
    if (!area.empty()) bands.push_back({area, band.kind});
    previous = band.kind;
  }
  return bands;
}

std::vector<Band> QuadrantBands(const Contour& outline, cv::Size picture) {
  const cv::Rect page = cv::boundingRect(outline);
  const auto [x, y] = page.tl() + cv::Point(page.width / 2, page.height / 2);
  return {{RectFromEdges(0, 0, x, y), BandKind::kTopLeft},
          {RectFromEdges(0, y, x, picture.height), BandKind::kBottomLeft},
          {RectFromEdges(x, y, picture.width, picture.height), BandKind::kBottomRight},
          {RectFromEdges(x, 0, picture.width, y), BandKind::kTopRight}};
}

}  // namespace kcv
