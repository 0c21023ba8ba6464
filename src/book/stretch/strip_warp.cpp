// Every cell of the page's grid is stretched over a rectangle of one fixed size by a perspective transform of its own.
// A page without a grid is a single such cell.
#include "book/stretch/strip_warp.h"

#include <algorithm>
#include <cmath>

#include "book/page_pixels.h"
#include "book/stretch/page_grid.h"
#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

constexpr int kRowsPerCell = 2;

// The width of a usual page, per height.
constexpr double kUsualShape = 0.7;

// A rise of the edge in the picture stands for a much larger rise of the paper towards the camera.
double LengthOnPaper(const LandmarkCurve& edge) {
  constexpr double kDepthPerRow = 3;
  double length = 0;
  for (std::size_t i = 1; i < edge.size(); ++i) {
    length += std::hypot(double{edge[i].x - edge[i - 1].x}, kDepthPerRow * (edge[i].y - edge[i - 1].y));
  }
  return length;
}

// Landmarks can come from the host, so the size is no proof of a page.
std::optional<cv::Mat> NewPage(cv::Size size, const cv::Mat& image) {
  constexpr int kSmallestSide = 20;
  constexpr double kMostEnlargement = 8;
  if (std::min(size.width, size.height) < kSmallestSide) return std::nullopt;
  if (cv::Size2d(size).area() > kMostEnlargement * image.total()) return std::nullopt;
  return CreateImageMatrix(size.width, size.height, image.channels());
}

std::optional<cv::Mat> WarpBetweenCorners(const cv::Mat& image, PageColumn gutter, PageColumn outer) {
  constexpr double kLeastExtent = 5;
  constexpr double kNarrowestKeptShape = 0.85;
  if (std::abs(gutter.top.x - outer.top.x) < kLeastExtent ||
      std::abs(gutter.bottom.x - outer.bottom.x) < kLeastExtent || gutter.bottom.y <= gutter.top.y + kLeastExtent ||
      outer.bottom.y <= outer.top.y + kLeastExtent) {
    return std::nullopt;
  }
  const double height = gutter.Height();
  const double measuredWidth = (Distance(gutter.top, outer.top) + Distance(gutter.bottom, outer.bottom)) / 2;
  const float width = measuredWidth / height < kNarrowestKeptShape ? kUsualShape * height : measuredWidth;
  std::optional<cv::Mat> page = NewPage({TruncToInt(width), TruncToInt(height)}, image);
  if (page) StretchQuadOver(image, {outer.top, gutter.top, gutter.bottom, outer.bottom}, *page);
  return page;
}

cv::Size CellSize(const Landmarks& landmarks, int cellsAcross) {
  constexpr double kOverestimate = 0.95;
  const double height = ColumnAt(landmarks, 0).Height();
  const double measuredWidth = (LengthOnPaper(landmarks.upper) + LengthOnPaper(landmarks.lower)) / 2;
  const float width = kOverestimate * std::max(measuredWidth, kUsualShape * height);
  return {TruncToInt(width / cellsAcross), TruncToInt(kRowsPerCell * height / kGridRows)};
}

std::optional<cv::Mat> WarpCellByCell(const cv::Mat& image, const Landmarks& landmarks) {
  constexpr int kCellsDown = kGridRows / kRowsPerCell;
  const int cellsAcross = static_cast<int>(landmarks.lower.size()) - 1;
  const cv::Size cell = CellSize(landmarks, cellsAcross);
  // A cell needs two pixels each way to have four corners.
  if (std::min(cell.width, cell.height) < 2) return std::nullopt;
  std::optional<cv::Mat> page =
      NewPage({TruncToInt(1.0 * cell.width * cellsAcross), TruncToInt(1.0 * cell.height * kCellsDown)}, image);
  if (!page) return std::nullopt;

  // Neighbouring cells would otherwise both show the pixels on the line between them.
  const cv::Point2f inset(landmarks.lower.back().x > landmarks.lower.front().x ? -0.5F : 0.5F, 0);
  const cv::Point2f raise(0, -0.5F);
  const PageGrid grid = BuildPageGrid(landmarks);
  for (int down = 0; down < kCellsDown; ++down) {
    const int top = down * kRowsPerCell;
    const int bottom = top + kRowsPerCell;
    for (int across = 0; across < cellsAcross; ++across) {
      const auto& inner = grid[across];
      const auto& outer = grid[across + 1];
      const cv::Rect place({page->cols - (across + 1) * cell.width, down * cell.height}, cell);
      StretchQuadOver(
          image, {outer[top] + inset, inner[top] - inset, inner[bottom] - inset + raise, outer[bottom] + inset + raise},
          (*page)(place));
    }
  }
  return page;
}

}  // namespace

std::optional<cv::Mat> WarpByLandmarkStrips(const cv::Mat& image, const Landmarks& landmarks) {
  if (SpansGrid(landmarks)) return WarpCellByCell(image, landmarks);
  const PageColumn outer = landmarks.lower.size() == 2 ? ColumnAt(landmarks, 1) : ColumnFromOuterSide(landmarks, 0);
  return WarpBetweenCorners(image, ColumnAt(landmarks, 0), outer);
}

}  // namespace kcv
