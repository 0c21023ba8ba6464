// The page is what is not dark and nearly gray. Whatever lies between page pixels both in its row and in its column is
// page too, which takes in text and pictures. The margin is then filled band by band, so that the fill follows the
// paper's colour around the page. All this happens within a black frame, which gives every page a closed outline.
#include "ops/border_fill.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <variant>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/matrix.h"
#include "ops/border_bands.h"
#include "ops/canvas.h"

namespace kcv {
namespace {

cv::Mat ForegroundMask(const cv::Mat& colour) {
  cv::Mat mask(colour.size(), CV_8UC1);
  for (int y = 0; y < colour.rows; ++y) {
    std::ranges::transform(std::span(colour.ptr<cv::Vec3b>(y), colour.cols), mask.ptr(y),
                           [](const cv::Vec3b& pixel) { return IsBackground(pixel) ? 0 : 255; });
  }
  return mask;
}

// For each column, the last row in which it is set; -1 when it never is.
std::vector<int> LastSetRows(const cv::Mat& mask) {
  std::vector<int> lastRows(mask.cols, -1);
  for (int y = 0; y < mask.rows; ++y) {
    std::transform(mask.ptr(y), mask.ptr(y) + mask.cols, lastRows.begin(), lastRows.begin(),
                   [y](std::uint8_t level, int last) { return std::max(last, level != 0 ? y : -1); });
  }
  return lastRows;
}

// Sets what lies between set pixels both in its row and in its column.
void FillMaskSpans(cv::Mat& mask) {
  const std::vector<int> lastRows = LastSetRows(mask);
  std::vector<std::uint8_t> begun(mask.cols);  // 255 for a column that has had a set pixel.
  for (int y = 0; y < mask.rows; ++y) {
    const std::span row(mask.ptr(y), mask.cols);
    std::transform(row.begin(), row.end(), begun.begin(), begun.begin(), std::bit_or());
    const std::ptrdiff_t first = std::ranges::find(row, 255) - row.begin();
    const std::ptrdiff_t end = row.rend() - std::find(row.rbegin(), row.rend(), 255);
    std::transform(begun.begin() + first, begun.begin() + std::max(first, end), lastRows.begin() + first,
                   row.begin() + first,
                   [y](std::uint8_t hasBegun, int last) { return hasBegun & (y <= last ? 255 : 0); });
  }
}

struct PageRegion {
  cv::Mat mask;
  Contour outline;  // Empty when there is no page.
};

PageRegion FindPageRegion(const cv::Mat& framed) {
  constexpr int kClosingSize = 13;
  cv::Mat mask = ForegroundMask(framed);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::Mat::ones(kClosingSize, kClosingSize, CV_8UC1));
  FillMaskSpans(mask);
  return {mask, LargestOuterContour(mask).value_or(Contour())};
}

void Shrink(PageRegion& page, int inset) {
  if (inset > std::min(page.mask.cols, page.mask.rows) / 2) {
    page.mask = 0;
    return;
  }
  for (const cv::Point point : std::span(page.outline).first(page.outline.size() - 1)) {
    cv::circle(page.mask, point, inset, 0, cv::FILLED);
  }
}

void FillBorderBands(cv::Mat& framed, const cv::Mat& page, const std::vector<Band>& bands, const BorderFill& fill) {
  for (const auto& [area, kind] : bands) {
    cv::Mat band = framed(area);
    FillBand(band, page(area), kind, fill);
  }
}

}  // namespace

cv::Mat fillBorder(const cv::Mat& image, int inset, const BorderFill& fill) {
  constexpr int kFrame = 10;
  cv::Mat framed = AsColour(MakeBorder(image, {kFrame, kFrame, kFrame, kFrame}, cv::BORDER_CONSTANT));
  PageRegion page = FindPageRegion(framed);
  if (page.outline.size() < kOutlineSegments) return {};

  Shrink(page, std::max(inset, 0));
  // A narrow band often has no page beside a corner to reflect, so a coarse reflection goes underneath.
  if (std::holds_alternative<MirrorFill>(fill)) {
    FillBorderBands(framed, page.mask, QuadrantBands(page.outline, framed.size()), fill);
  }
  FillBorderBands(framed, page.mask, BorderBands(page.outline, framed.size()), fill);
  const cv::Mat filled = framed(cv::Rect({kFrame, kFrame}, image.size()));
  return image.channels() == 1 ? AsGray(filled) : filled;
}

}  // namespace kcv
