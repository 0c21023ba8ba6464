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
  constexpr double kWidthCorrection = 0.95;
  const double height = ColumnAt(landmarks, 0).Height();
  const double measuredWidth = (LengthOnPaper(landmarks.upper) + LengthOnPaper(landmarks.lower)) / 2;
  const float width = kWidthCorrection * std::max(measuredWidth, kUsualShape * height);
  return {TruncToInt(width / cellsAcross), TruncToInt(kRowsPerCell * height / kGridRows)};
}

// Drawn in by half a pixel, or neighbouring cells would both show the pixels on the line between them.
Quad2f CellCorners(const PageGrid& grid, int across, int down) {
  const bool runsRight = grid.back().back().x > grid.front().back().x;
  const cv::Point2f inset(runsRight ? -0.5F : 0.5F, 0);
  const cv::Point2f raise(0, -0.5F);
  const auto& inner = grid[across];
  const auto& outer = grid[across + 1];
  const int top = down * kRowsPerCell;
  const int bottom = top + kRowsPerCell;
  return {outer[top] + inset, inner[top] - inset, inner[bottom] - inset + raise, outer[bottom] + inset + raise};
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

  const PageGrid grid = BuildPageGrid(landmarks);
  for (int down = 0; down < kCellsDown; ++down) {
    for (int across = 0; across < cellsAcross; ++across) {
      const cv::Rect place({page->cols - (across + 1) * cell.width, down * cell.height}, cell);
      StretchQuadOver(image, CellCorners(grid, across, down), (*page)(place));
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
