// The book is made into one solid mask, the outline of that mask is split into an upper and a lower edge, and these are
// cut down to one page. All of that is written for a left page with the start of its neighbour beside it. A single
// right page is mirrored as a picture; of a spread, the outline is cut in two and its right part is mirrored.
#include "book/landmarks/finder.h"

#include <algorithm>

#include "book/landmarks/edge_map.h"
#include "book/landmarks/edge_split.h"
#include "book/landmarks/edge_walk.h"
#include "book/landmarks/gutter.h"
#include "book/landmarks/page_region.h"
#include "book/landmarks/refinement.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

// `region` is the part of the photograph that the working image shows, in a mirror for a right page.
std::optional<Landmarks> ToPhoto(const EdgeCurves& edges, double scale, const cv::Rect& region, PageSide side) {
  if (!HasBothEnds(edges)) return std::nullopt;
  return ConvertPoints<Landmarks>(edges, [&](cv::Point point) {
    const double x = side == PageSide::kLeft ? point.x / scale : region.width - point.x / scale;
    return cv::Point2d(x + region.x, point.y / scale + region.y);
  });
}

// The column at which a page's outline is cut out of the spread's: beyond the gutter, on the facing page.
int CutColumn(int spreadWidth, PageSide side) {
  return side == PageSide::kLeft ? PageColumns(spreadWidth, PageSide::kLeft).end
                                 : PageColumns(spreadWidth, PageSide::kRight).start;
}

// Joins the two pages across a dark gutter.
void BridgeSpread(cv::Mat& mask) {
  constexpr int kThickness = 10;
  const int row = mask.rows / 2;
  DrawLine(mask, {CutColumn(mask.cols, PageSide::kRight), row}, {CutColumn(mask.cols, PageSide::kLeft), row}, 255,
           kThickness, cv::LINE_AA);
}

// The index of the outline's outermost point in a column, on one side of the bridge.
std::optional<int> FindCrossing(const Contour& outline, PageEdge edge, int column, int imageHeight) {
  constexpr int kClearOfBridge = 20;
  int row = imageHeight / 2 + Outward(edge) * kClearOfBridge;
  std::optional<int> crossing;
  for (int index = 0; index <= LastIndex(outline); ++index) {
    if (outline[index].x != column || Rise(edge, row, outline[index].y) <= 0) continue;
    row = outline[index].y;
    crossing = index;
  }
  return crossing;
}

// One page's part of the spread's outline, as that of a left page; empty when the outline does not get that far.
Contour PageOutline(const Contour& outline, cv::Size image, PageSide side) {
  const int column = CutColumn(image.width, side);
  const std::optional<int> top = FindCrossing(outline, PageEdge::kUpper, column, image.height);
  const std::optional<int> bottom = FindCrossing(outline, PageEdge::kLower, column, image.height);
  if (!top || !bottom) return {};
  if (side == PageSide::kLeft) return ArcOf(outline, *top, *bottom);

  Contour mirrored = ArcOf(outline, *bottom, *top);
  std::ranges::reverse(mirrored);
  for (cv::Point& point : mirrored) point.x = image.width - point.x;
  return mirrored;
}

// The lean of the outer side is read from the left page's pixels, for the right page too.
std::optional<EdgeCurves> EdgesInSpread(const Contour& outline, const cv::Mat& blurred, PageSide side) {
  const cv::Mat leftPage = blurred.colRange(PageColumns(blurred.cols, PageSide::kLeft));
  const auto edges = SplitContourIntoEdgeCurves(PageOutline(outline, blurred.size(), side), leftPage.size());
  return edges ? RefineEdgeCurves(*edges, leftPage) : std::nullopt;
}

}  // namespace

std::optional<Landmarks> FindPageLandmarks(const cv::Mat& photo, PageSide side) {
  const cv::Rect region = DetectPageRegion(photo, side);
  const std::optional<ScaledImage> working = NormalizeWorkingSize(photo(region));
  if (!working) return std::nullopt;

  const PageEdgeMap map = BuildPageEdgeMap(MirroredIfRight(working->image, side));
  const std::optional<EdgeCurves> raw = ExtractEdgeCurves(map.mask);
  if (!raw || (ReachesFacingPage(*raw, map.mask.cols) && !DipsAtGutter(*raw, map.mask.cols))) return std::nullopt;

  const std::optional<EdgeCurves> edges = RefineEdgeCurves(*raw, map.blurred);
  if (!edges || !CheckEdgeCurves(*edges)) return std::nullopt;
  return ToPhoto(*edges, working->scale, region, side);
}

FacingPages<std::optional<Landmarks>> FindSpreadLandmarks(const cv::Mat& spread) {
  const std::optional<ScaledImage> working = NormalizeWorkingSize(spread);
  if (!working) return {};
  PageEdgeMap map = BuildPageEdgeMap(working->image);
  BridgeSpread(map.mask);
  const std::optional<Contour> outline = FindLargestPageContour(map.mask);
  if (!outline) return {};

  const auto find = [&, scale = working->scale, &book = *outline](PageSide side) {
    const cv::Rect region(0, 0, PageColumns(spread.cols, side).size(), spread.rows);
    const std::optional<EdgeCurves> edges = EdgesInSpread(book, map.blurred, side);
    return edges ? ToPhoto(*edges, scale, region, side) : std::nullopt;
  };
  return {find(PageSide::kLeft), find(PageSide::kRight)};
}

}  // namespace kcv
