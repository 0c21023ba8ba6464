// A thick line is swept twice, by a horizontal stroke in each row and by a vertical stroke in each column, so that it
// has its thickness at any slope.
#include "ops/drawing.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"

namespace kcv {
namespace {

// The line and the buffer along one axis.
struct Extent {
  // The fields are 64-bit so that differences and offsets of int coordinates far outside the
  // buffer cannot overflow.
  std::int64_t from;
  std::int64_t to;
  std::int64_t size;
  std::int64_t bytesPerStep;
};

// Walks the lines of one axis and paints on each a stroke across it, centred on the ideal line.
// The caller swaps the two extents to get the other sweep.
void Sweep(cv::Mat& buffer, const Extent& along, const Extent& across, const std::uint8_t* colour, int thickness) {
  // Without any length along this axis there is no slope to divide by; the other sweep draws such
  // a line.
  if (along.from == along.to) return;
  const int direction = along.to > along.from ? 1 : -1;
  const float slope = static_cast<float>(across.to - across.from) / static_cast<float>(std::abs(along.to - along.from));
  const int channels = buffer.channels();

  std::int64_t drawn = 0;
  // Starting at the nearest line inside the buffer skips what lies outside, while `steps` still
  // counts from the true start, so the slope is kept. From -5 to 10, the walk begins at 0 with 5
  // steps done.
  for (std::int64_t line = std::clamp<std::int64_t>(along.from, 0, along.size - 1);
       line >= 0 && line < along.size && (along.to - line) * direction > 0; line += direction) {
    const std::int64_t steps = (line - along.from) * direction;
    // Negative steps mean that the line starts outside and runs further away, as from -5 to -10.
    if (steps < 0) return;
    const auto drift = static_cast<std::int64_t>(static_cast<float>(steps) * slope);
    const std::int64_t start = across.from + drift - thickness / 2;
    for (std::int64_t at = std::max<std::int64_t>(start, 0); at < std::min(start + thickness, across.size); ++at) {
      std::uint8_t* pixel = buffer.data + line * along.bytesPerStep + at * across.bytesPerStep;
      std::copy_n(colour, channels, pixel);
      // `drawn` counts the pixels of this sweep, so the first takes colour[1], the second
      // colour[2], the third colour[1] again.
      if (channels == 2) pixel[1] = colour[1 + drawn++ % 2];
    }
  }
}

constexpr int kMergeGap = 2;

// Sums in 64 bits, so that IsImageSize can refuse a total too large for int. Images of 100 x 50
// and 80 x 30 give 184 x 50 side by side and 100 x 84 stacked, the last gap included.
cv::Size2l MergedSize(const std::array<cv::Mat, 2>& images, MergeLayout layout) {
  cv::Size2l sum;
  cv::Size2l largest;
  for (const cv::Mat& image : images) {
    sum += cv::Size2l(image.cols + kMergeGap, image.rows + kMergeGap);
    largest = {std::max<std::int64_t>(largest.width, image.cols), std::max<std::int64_t>(largest.height, image.rows)};
  }
  return layout == MergeLayout::kStacked ? cv::Size2l(largest.width, sum.height)
                                         : cv::Size2l(sum.width, largest.height);
}

// The matrix is passed by value, but its header shares the canvas's pixels, so the frame lands on
// the canvas.
void DrawInnerFrame(cv::Mat image) {
  const cv::Scalar blue(255, 0, 0);
  cv::rectangle(image, cv::Point(1, 1), cv::Point(image.cols - 2, image.rows - 2), blue);
}

}  // namespace

void drawLineOnBuffer(cv::Mat& buffer, const std::uint8_t* colour, cv::Point from, cv::Point to, int thickness) {
  const Extent x{from.x, to.x, buffer.cols, buffer.channels()};
  const Extent y{from.y, to.y, buffer.rows, static_cast<std::int64_t>(buffer.step[0])};
  Sweep(buffer, y, x, colour, std::max(thickness, 1));
  Sweep(buffer, x, y, colour, std::max(thickness, 1));
}

cv::Mat MergeTwoImages(const std::array<cv::Mat, 2>& images, MergeLayout layout, bool framed) {
  const cv::Size2l size = MergedSize(images, layout);
  if (!IsImageSize(size.width, size.height)) return {};
  cv::Mat canvas(cv::Size(size), CV_8UC3, cv::Scalar::all(255));
  cv::Point corner;
  for (const cv::Mat& image : images) {
    if (Paste(canvas, image, corner) && framed) DrawInnerFrame(canvas(cv::Rect(corner, image.size())));
    // The corner moves on even when nothing was pasted.
    corner +=
        layout == MergeLayout::kStacked ? cv::Point(0, image.rows + kMergeGap) : cv::Point(image.cols + kMergeGap, 0);
  }
  return canvas;
}

}  // namespace kcv
