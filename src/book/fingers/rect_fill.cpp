// The upper half of the rectangle mirrors the rows above it and the lower half those below it, back and forth, which
// carries the paper's grain and shading on without a visible repeat. Below the middle one half fades into the other.
#include "book/fingers/rect_fill.h"

#include <algorithm>
#include <cstdint>

#include "core/geometry.h"
#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

// Distances from a side of the rectangle: 1, 2, ... up to `reach`, back to 0, and out again. Without a positive reach
// they turn negative, so the rows come from inside the rectangle.
class Reflection {
 public:
  explicit Reflection(int reach) : reach_(reach) {}

  int NextDistance(int row) {
    if (outward_ && distance_ < reach_ && distance_ <= row) return ++distance_;
    outward_ = --distance_ <= 0;
    return distance_;
  }

 private:
  int reach_;
  int distance_ = 0;
  bool outward_ = true;
};

void ReflectDownward(cv::Mat& columns, int top, int middle, int band) {
  Reflection reflection(std::min(band, top - 1));
  for (int row = top; row < middle; ++row) columns.row(top - reflection.NextDistance(row)).copyTo(columns.row(row));
}

// Row `bottom`, the first below the rectangle, is filled too.
void ReflectUpward(cv::Mat& columns, int bottom, int middle, int band) {
  Reflection reflection(std::min(band, columns.rows - 1 - bottom));
  for (int row = bottom; row >= middle; --row) {
    const int source = bottom + reflection.NextDistance(row);
    if (row < columns.rows) columns.row(source).copyTo(columns.row(row));
  }
}

void FadeBelow(cv::Mat& columns, int middle) {
  constexpr int kFadeRows = 10;
  const std::uint8_t* above = columns.ptr(middle - 1);
  float share = 0;
  for (int row = middle; row < std::min(middle + kFadeRows, columns.rows); ++row) {
    std::transform(above, above + RowBytes(columns), columns.ptr(row), columns.ptr(row),
                   [&](float upper, float lower) { return SaturateToByte(lower * share + upper * (1 - share)); });
    share += 1.0F / kFadeRows;
  }
}

void FillFromNeighbouringRows(cv::Mat& page, const cv::Rect& rect, int band) {
  const cv::Point end = rect.br();
  const int middle = rect.y + rect.height / 2;
  cv::Mat columns = page.colRange(rect.x, end.x);
  ReflectDownward(columns, rect.y, middle, band);
  cv::Mat shifted = page.colRange(rect.x + 1, std::min(end.x + 1, page.cols));
  ReflectUpward(shifted, end.y, middle, band);
  FadeBelow(shifted, middle);
}

}  // namespace

bool FillFingerRect(cv::Mat& page, const cv::Rect& rect, int band, const std::optional<cv::Scalar>& colour) {
  constexpr int kSmallestSide = 4;
  if (!FitsInside(rect, page.size()) || std::min(rect.width, rect.height) < kSmallestSide) return false;
  if (colour) {
    page(rect).setTo(*colour);
  } else {
    FillFromNeighbouringRows(page, rect, band);
  }
  return true;
}

}  // namespace kcv
