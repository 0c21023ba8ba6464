// The band between two neighbouring curves becomes a straight strip: each pair of points gives one column, sampled
// along the line that joins them. The strips are stacked with a blended seam row between them. Curves run in whole
// pixels, so where they step the print shows a step too; those columns are softened afterwards.
#include "book/flatten/strips.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "book/flatten/curve.h"
#include "core/matrix.h"
#include "core/numeric.h"

namespace kcv {
namespace {

// Into order from the gutter outward.
void SortFromGutter(Contour& curve, PageLayout layout) {
  std::ranges::sort(curve, InColumnOrder);
  if (layout == PageLayout::kMirrored) std::ranges::reverse(curve);
}

// Beside the gutter the paper is most foreshortened. Within that third of the page, a column is doubled wherever the
// upper edge changes row.
void WidenSpineColumns(CurveFamily& family, PageLayout layout) {
  Contour guide = family.front();
  SortFromGutter(guide, layout);
  const bool mirrored = layout == PageLayout::kMirrored;
  for (Contour& curve : family) {
    if (mirrored) SortFromGutter(curve, layout);
    Contour widened;
    for (int index = 0; index < PointCount(curve); ++index) {
      const bool doubled = index < PointCount(guide) / 3 && StepRise(guide, index) != 0;
      widened.insert(widened.end(), doubled ? 2 : 1, curve[index]);
    }
    if (mirrored) std::ranges::reverse(widened);
    curve = std::move(widened);
  }
}

int StripHeight(const Contour& upper, const Contour& lower) { return std::abs(lower.front().y - upper.front().y); }

// Walks down the photo for one column of a strip.
class ColumnWalk {
 public:
  // `stripRows` is negative where the curves start the wrong way round.
  ColumnWalk(cv::Point top, cv::Point bottom, int stripRows) : column_(top.x), row_(top.y) {
    const auto rows = static_cast<float>(bottom.y - top.y);
    if (rows == 0) return;
    lean_ = static_cast<float>(bottom.x - top.x) / rows;
    gain_ = (rows - static_cast<float>(stripRows)) / rows;
  }

  // The position for each strip row in turn. It lies inside `bounds`, and right of column 0 if it can.
  cv::Point2f Advance(float stripRow, cv::Size2f bounds) {
    const float drift = stripRow * gain_;
    const float y = Confine(row_ + drift + 1, 0, bounds.height);
    row_ = y - drift;
    return {Confine(stripRow * lean_ + column_, 1, bounds.width), y};
  }

 private:
  static float Confine(float position, float first, float end) {
    position = std::max(position, first);
    return position < end ? position : end - 1;
  }

  float column_;
  float row_;
  float lean_ = 0;  // Columns for each row.
  float gain_ = 0;  // Rows beyond one for each strip row.
};

template <int Channels>
void MapStripBetweenCurves(const cv::Mat& photo, const Contour& upper, const Contour& lower, cv::Mat strip) {
  using Pixel = cv::Vec<std::uint8_t, Channels>;
  std::vector<ColumnWalk> walks;
  walks.reserve(strip.cols);
  for (int x = 0; x < strip.cols; ++x) walks.emplace_back(upper[x], lower[x], lower.front().y - upper.front().y);

  const cv::Size size = photo.size();
  for (int y = 0; y < strip.rows; ++y) {
    auto* pixel = strip.ptr<Pixel>(y);
    for (ColumnWalk& walk : walks) {
      const cv::Point2f position = walk.Advance(static_cast<float>(y), size);
      // A side of more than 2^24 pixels is not exact as a float, so the position is confined once more.
      const auto* row = photo.ptr<Pixel>(std::min(TruncToInt(position.y), size.height - 1));
      const int column = std::min(TruncToInt(position.x), size.width - 1);
      const Pixel& left = row[std::max(column - 1, 0)];
      const Pixel& right = row[column];
      const double share = position.x - static_cast<float>(column);
      for (int c = 0; c < Channels; ++c) (*pixel)[c] = TruncToByte(left[c] + (right[c] - left[c]) * share);
      ++pixel;
    }
  }
}

// A seam in the first or the last row, which an empty strip leaves there, copies its only neighbour.
void BlendSeam(cv::Mat& page, int row) {
  const std::uint8_t* above = page.ptr(row > 0 ? row - 1 : row + 1);
  const std::uint8_t* below = page.ptr(row < page.rows - 1 ? row + 1 : row - 1);
  std::transform(above, above + RowBytes(page), below, page.ptr(row), [](int a, int b) { return (a + b) / 2; });
}

cv::Mat StackStrips(const cv::Mat& photo, const CurveFamily& family) {
  std::vector<cv::Range> strips;
  for (std::size_t band = 0; band + 1 < family.size(); ++band) {
    const int top = strips.empty() ? 0 : strips.back().end + 1;
    strips.emplace_back(top, top + StripHeight(family[band], family[band + 1]));
  }
  cv::Mat page = CreateImageMatrix(PointCount(family.front()), strips.back().end, photo.channels());
  const auto mapStrip = photo.channels() == 1 ? MapStripBetweenCurves<1> : MapStripBetweenCurves<3>;
  for (std::size_t band = 0; band < strips.size(); ++band) {
    mapStrip(photo, family[band], family[band + 1], page.rowRange(strips[band]));
  }
  strips.pop_back();
  for (const cv::Range& strip : strips) page.row(strip.end).setTo(0);
  for (const cv::Range& strip : strips) BlendSeam(page, strip.end);
  return page;
}

bool ShowsAsStep(int upperRise, int lowerRise) {
  const bool together = std::min(upperRise, lowerRise) > 0 || std::max(upperRise, lowerRise) < 0;
  return together || std::max(std::abs(upperRise), std::abs(lowerRise)) > 2;
}

// The columns, ascending and without the last, in which some strip shows a step. None when there are only a few.
std::vector<int> SteppedColumns(const CurveFamily& family) {
  constexpr int kFewestSteps = 5;
  constexpr std::size_t kFewestColumns = 3;
  std::vector<int> columns;
  int steps = 0;
  for (int step = 0; step < StepCount(family.front()); ++step) {
    const int stepsBefore = steps;
    for (std::size_t band = 0; band + 1 < family.size(); ++band) {
      if (ShowsAsStep(StepRise(family[band], step), StepRise(family[band + 1], step))) ++steps;
    }
    if (steps > stepsBefore) columns.push_back(step + 1);
  }
  if (steps < kFewestSteps || columns.size() <= kFewestColumns) return {};
  columns.pop_back();
  return columns;
}

// Blurs each column, and then the two beside it, with its left and right neighbours.
void SoftenColumns(cv::Mat& page, std::vector<int> columns) {
  std::erase_if(columns, [&](int x) { return x < 2 || x > page.cols - 3; });
  const std::ptrdiff_t pixel = page.channels();
  const auto soften = [pixel](std::uint8_t* value) { *value = (2 * (value[-pixel] + value[pixel]) + *value + 2) / 5; };
  for (int y = 0; y < page.rows; ++y) {
    for (const int x : columns) {
      std::uint8_t* const first = page.ptr(y, x);
      for (std::uint8_t* value = first; value < first + pixel; ++value) {
        soften(value);
        soften(value - pixel);
        soften(value + pixel);
      }
    }
  }
}

}  // namespace

cv::Mat StretchBetweenCurves(const cv::Mat& photo, CurveFamily family, PageLayout layout) {
  constexpr std::size_t kLargestUnwidenedPhoto = 1'500'000;
  if (photo.total() > kLargestUnwidenedPhoto) WidenSpineColumns(family, layout);
  cv::Mat page = StackStrips(photo, family);
  SoftenColumns(page, SteppedColumns(family));
  return page;
}

}  // namespace kcv
