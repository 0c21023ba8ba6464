// The row of the page that passes under the lens looks straight however the paper bends. So a straight reference line
// is laid through the row that seems to be that one, and each column is divided evenly above it and evenly below it.
#include "book/stretch/page_grid.h"

#include <algorithm>
#include <cmath>

namespace kcv {
namespace {

constexpr int kMiddleRow = kGridRows / 2;

struct Line {
  double slope = 0;
  double intercept = 0;

  double RowAt(double x) const { return slope * x + intercept; }
  double DistanceTo(cv::Point2d point) const { return std::abs(RowAt(point.x) - point.y) / std::hypot(slope, 1); }
};

// `nudge` is added to the horizontal distance, which keeps the slope of a vertical line finite.
Line LineThrough(cv::Point2d a, cv::Point2d b, double nudge = 0) {
  const double slope = (a.y - b.y) / (a.x - b.x + nudge);
  return {slope, a.y - slope * a.x};
}

// The row on which the tallest column, where the paper is highest, is best in line with a column near each end.
int StraightestRow(const std::vector<PageColumn>& columns, const PageColumn& tallest) {
  constexpr int kReach = 5;
  const PageColumn& nearGutter = columns[1];
  const PageColumn& nearOuterSide = columns.rbegin()[5];
  const auto bend = [&](int row) {
    return LineThrough(nearGutter.At(row), nearOuterSide.At(row)).DistanceTo(tallest.At(row));
  };
  int straightest = kMiddleRow - kReach;
  for (int row = straightest + 1; row <= kMiddleRow + kReach; ++row) {
    if (bend(row) < bend(straightest)) straightest = row;
  }
  return straightest;
}

// A page that rises towards one end has no crest to tell the straight row by.
int ChooseReferenceRow(const std::vector<PageColumn>& columns, double outerHeight) {
  constexpr int kFirstInnerColumn = 6;
  constexpr int kLastInnerColumn = 29;
  constexpr double kMostRise = 1.1;
  constexpr double kMostTaper = 1.05;
  constexpr double kTallestShortColumn = 5000;
  const auto tallest = std::ranges::max_element(columns, {}, &PageColumn::Height);
  const double least = std::min(std::ranges::min(columns, {}, &PageColumn::Height).Height(), kTallestShortColumn);
  const auto index = tallest - columns.begin();
  const bool risesAtAnEnd =
      (index < kFirstInnerColumn || index > kLastInnerColumn) && tallest->Height() > kMostRise * least;
  if (risesAtAnEnd || columns.front().Height() > kMostTaper * outerHeight) return kMiddleRow;
  return StraightestRow(columns, *tallest);
}

// The reference line is given by a point near each end of the page.
struct Reference {
  int row = 0;
  cv::Point2d nearGutter;
  cv::Point2d nearOuterSide;

  cv::Point2d Crossing(const PageColumn& column) const {
    constexpr double kLevelTolerance = 2;
    if (std::abs(nearGutter.y - nearOuterSide.y) < kLevelTolerance) return {column.At(row).x, nearGutter.y};
    const Line across = LineThrough(nearGutter, nearOuterSide, 0.01);
    if (column.top.x == column.bottom.x) return {column.top.x, across.RowAt(column.top.x)};
    const Line down = LineThrough(column.top, column.bottom, 0.001);
    const double x = (down.intercept - across.intercept) / (across.slope - down.slope);
    return {x, across.RowAt(x)};
  }
};

// Each point is the mean over several columns, leaving out the outermost, which are the least certain.
Reference ReferenceOnRow(const Landmarks& landmarks, int row) {
  constexpr int kAveragedColumns = 5;
  Reference reference{row, {}, {}};
  for (int i = 0; i < kAveragedColumns; ++i) {
    reference.nearGutter += ColumnAt(landmarks, 1 + i).At(row) / kAveragedColumns;
    reference.nearOuterSide += ColumnFromOuterSide(landmarks, 2 + i).At(row) / kAveragedColumns;
  }
  return reference;
}

}  // namespace

PageGrid BuildPageGrid(const Landmarks& landmarks) {
  std::vector<PageColumn> columns(landmarks.lower.size());
  for (int i = 0; i < std::ssize(columns); ++i) columns[i] = ColumnAt(landmarks, i);
  const int pivotRow = ChooseReferenceRow(columns, ColumnFromOuterSide(landmarks, 0).Height());
  const Reference reference = ReferenceOnRow(landmarks, pivotRow);

  PageGrid grid;
  for (const PageColumn& column : columns) {
    const cv::Point2d pivot = reference.Crossing(column);
    std::vector<cv::Point2f>& points = grid.emplace_back();
    for (int row = 0; row <= kGridRows; ++row) {
      points.emplace_back(row < pivotRow ? column.top + (pivot - column.top) * row / pivotRow
                                         : pivot + (column.bottom - pivot) * (row - pivotRow) / (kGridRows - pivotRow));
    }
  }
  return grid;
}

}  // namespace kcv
