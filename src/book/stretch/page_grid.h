// A grid laid over a bent page, whose rows follow the lines of print.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "book/landmarks/landmarks.h"

namespace kcv {

// Rows count from 0 on the upper edge to kGridRows on the lower.
inline constexpr int kGridRows = 40;

// The line from an upper landmark to its partner on the lower edge.
struct PageColumn {
  cv::Point2d top;
  cv::Point2d bottom;

  double Height() const { return Distance(top, bottom); }
  cv::Point2d At(double row) const { return top + (bottom - top) * (row / kGridRows); }
};

// Counted from the gutter, where the first column is 0.
inline PageColumn ColumnAt(const Landmarks& landmarks, int index) {
  return {landmarks.upper[index], landmarks.lower[index]};
}

// Counted from the outer side, where the last column is 0.
inline PageColumn ColumnFromOuterSide(const Landmarks& landmarks, int index) {
  return {landmarks.upper.rbegin()[index], landmarks.lower.rbegin()[index]};
}

// For each column, its point on each row.
using PageGrid = std::vector<std::vector<cv::Point2f>>;

// With fewer pairs of landmarks the reference line cannot be placed.
inline constexpr std::size_t kFewestGridColumns = 7;

// Whether there are enough columns, and an upper landmark for each lower one.
inline bool SpansGrid(const Landmarks& landmarks) {
  return landmarks.lower.size() >= kFewestGridColumns && landmarks.upper.size() >= landmarks.lower.size();
}

// One column for each lower landmark. SpansGrid must hold.
PageGrid BuildPageGrid(const Landmarks& landmarks);

}  // namespace kcv
