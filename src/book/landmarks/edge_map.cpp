// Brightness alone would lose dark print that reaches the page's edge, so edge pixels count as paper too. The largest
// blob is then made solid, and thin things that stick out of it (a ribbon, the rim of the cover) are cut off.
#include "book/landmarks/edge_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <opencv2/imgproc.hpp>

#include "book/landmarks/page_region.h"
#include "ops/gradient.h"
#include "ops/mask.h"

namespace kcv {
namespace {

// `start` is the first pixel of a run, `step` the bytes to the next, and `available` the pixels up to the border.
void CutShortRun(std::uint8_t* start, std::ptrdiff_t step, int available, int longestRun) {
  int length = available;
  if (available >= longestRun) {
    const int examined = std::min(available, longestRun + 1);
    length = 1;
    while (length < examined && start[length * step] != 0) ++length;
  }
  if (length > longestRun) return;
  for (int i = 0; i < length; ++i) start[i * step] = 0;
}

}  // namespace

void FillShortRunGaps(cv::Mat& mask, int longestRun) {
  constexpr int kBorderThickness = 2;
  cv::rectangle(mask, {0, 0}, {mask.cols, mask.rows}, 0, kBorderThickness);
  const auto rowStep = static_cast<std::ptrdiff_t>(mask.step);
  for (int y = 0; y + 1 < mask.rows; ++y) {
    std::uint8_t* row = mask.ptr(y);
    std::uint8_t* below = mask.ptr(y + 1);
    for (int x = 0; x + 1 < mask.cols; ++x) {
      if (row[x] != 0) continue;
      if (row[x + 1] != 0) CutShortRun(row + x + 1, 1, mask.cols - 1 - x, longestRun);
      if (below[x] != 0) CutShortRun(below + x, rowStep, mask.rows - 1 - y, longestRun);
    }
  }
}

PageEdgeMap BuildPageEdgeMap(const cv::Mat& image) {
  constexpr int kThickestProtrusion = 20;
  cv::Mat blurred;
  cv::blur(image, blurred, {3, 3}, {-1, -1}, cv::BORDER_DEFAULT | cv::BORDER_ISOLATED);

  cv::Mat mask = LargestBlobMask(BrightPaperMask(image) | PrintOutlines(blurred));
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {5, 2}));
  mask = FillMaskHoles(mask);
  FillShortRunGaps(mask, kThickestProtrusion);
  return {mask, blurred};
}

}  // namespace kcv
