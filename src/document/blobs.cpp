// Regions are labelled row by row, which is fast, and then put into the column order that their readers count on.
#include "document/blobs.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "core/opencv_conventions.h"

namespace kcv {
namespace {

// The top-most pixel in the region's left-most column, as (column, row).
std::pair<int, int> FirstPixel(const cv::Mat_<int>& labels, int label, const cv::Rect& rect) {
  int row = rect.y;
  while (labels(row, rect.x) != label) ++row;
  return {rect.x, row};
}

cv::Rect Transposed(const cv::Rect& rect) { return {rect.y, rect.x, rect.height, rect.width}; }

bool PrecedesByRows(const cv::Rect& a, const cv::Rect& b) {
  if (a.br().y < b.y) return true;
  return a.y <= b.br().y && a.x < b.x;
}

bool RectPrecedes(const cv::Rect& a, const cv::Rect& b, ReadingOrder order) {
  return order == ReadingOrder::kByRows ? PrecedesByRows(a, b) : PrecedesByRows(Transposed(a), Transposed(b));
}

// For each rectangle, the least x of it and all that follow.
std::vector<int> LeftmostOfTheRest(const std::vector<cv::Rect>& rects) {
  std::vector<int> leftmost(rects.size());
  std::transform_inclusive_scan(rects.rbegin(), rects.rend(), leftmost.rbegin(), std::ranges::min,
                                std::mem_fn(&cv::Rect::x));
  return leftmost;
}

}  // namespace

std::vector<Blob> FindBlackBlobs(const cv::Mat& binary) {
  if (binary.empty()) return {};
  cv::Mat labels;
  cv::Mat stats;
  cv::Mat centroids;
  const int labelCount = cv::connectedComponentsWithStats(binary == 0, labels, stats, centroids, 8, CV_32S);

  std::map<std::pair<int, int>, Blob> byFirstPixel;
  for (int label = 1; label < labelCount; ++label) {
    const int* stat = stats.ptr<int>(label);
    const cv::Rect rect(stat[cv::CC_STAT_LEFT], stat[cv::CC_STAT_TOP], stat[cv::CC_STAT_WIDTH],
                        stat[cv::CC_STAT_HEIGHT]);
    byFirstPixel[FirstPixel(labels, label, rect)] = {stat[cv::CC_STAT_AREA], rect};
  }
  std::vector<Blob> blobs;
  blobs.reserve(byFirstPixel.size());
  for (const auto& [pixel, blob] : byFirstPixel) blobs.push_back(blob);
  return blobs;
}

std::vector<cv::Rect> FindBlackBlobRects(const cv::Mat& binary) {
  const std::vector<Blob> blobs = FindBlackBlobs(binary);
  std::vector<cv::Rect> rects(blobs.size());
  std::ranges::transform(blobs, rects.begin(), &Blob::rect);
  return rects;
}

bool RectsOverlap(const cv::Rect& a, const cv::Rect& b) {
  return std::max(a.x, b.x) <= std::min(a.br().x, b.br().x) && std::max(a.y, b.y) <= std::min(a.br().y, b.br().y);
}

// Blobs come from left to right, so most unions soon end left of all that is to come. Leaving those out of the search
// keeps a noisy picture from costing the square of its number of specks.
std::vector<cv::Rect> MergeOverlappingRectsOnce(const std::vector<cv::Rect>& rects) {
  const std::vector<int> leftmost = LeftmostOfTheRest(rects);
  std::vector<cv::Rect> merged;
  std::vector<std::size_t> inReach;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (i > 0 && leftmost[i] > leftmost[i - 1]) {
      std::erase_if(inReach, [&](std::size_t kept) { return merged[kept].br().x < leftmost[i]; });
    }
    const auto partner =
        std::ranges::find_if(inReach, [&](std::size_t kept) { return RectsOverlap(rects[i], merged[kept]); });
    if (partner == inReach.end()) {
      inReach.push_back(merged.size());
      merged.push_back(rects[i]);
    } else {
      merged[*partner] = UniteRects(rects[i], merged[*partner]);
    }
  }
  return merged;
}

std::vector<cv::Rect> MergeOverlappingRects(std::vector<cv::Rect> rects) {
  while (true) {
    const std::size_t count = rects.size();
    rects = MergeOverlappingRectsOnce(rects);
    if (rects.size() == count) return rects;
  }
}

// Precedence is not transitive along a slanting line, so std::sort must not be used, and the order of the exchanges
// decides the result.
std::vector<cv::Rect> SortRectsReadingOrder(std::vector<cv::Rect> rects, ReadingOrder order) {
  for (auto place = rects.begin(); place != rects.end(); ++place) {
    for (auto later = place + 1; later != rects.end(); ++later) {
      if (RectPrecedes(*later, *place, order)) std::iter_swap(place, later);
    }
  }
  return rects;
}

}  // namespace kcv
