// The black regions of a binary image, and what readers of forms do with their boxes.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

struct Blob {
  int area = 0;  // In pixels.
  cv::Rect rect;
};

// The 8-connected regions of zero pixels in a one-channel image, ordered by where a scan first meets them that runs
// down each column, from left to right.
std::vector<Blob> FindBlackBlobs(const cv::Mat& binary);
std::vector<cv::Rect> FindBlackBlobRects(const cv::Mat& binary);

// Rectangles that only touch count as overlapping. (UniteRects is in core/opencv_conventions.h.)
bool RectsOverlap(const cv::Rect& a, const cv::Rect& b);

// Unites each rectangle with the first earlier one that it overlaps. The unions may overlap each other.
std::vector<cv::Rect> MergeOverlappingRectsOnce(const std::vector<cv::Rect>& rects);

// Unites rectangles until no two overlap.
std::vector<cv::Rect> MergeOverlappingRects(std::vector<cv::Rect> rects);

enum class ReadingOrder {
  kByRows,     // Top to bottom; left to right among rectangles that share a row.
  kByColumns,  // Left to right; top to bottom among rectangles that share a column.
};

std::vector<cv::Rect> SortRectsReadingOrder(std::vector<cv::Rect> rects, ReadingOrder order);

}  // namespace kcv
