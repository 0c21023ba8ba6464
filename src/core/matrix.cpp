/*
 * Creates, converts and copies 8-bit image matrices. Where a conversion has nothing to do, AsGray
 * and AsColour return a header on the same pixels, while ToGrayMatrix and the channel reductions
 * clone them. Paste converts its source, then writes through a view of the target by way of
 * Overwrite.
 */
#include "core/matrix.h"

#include <algorithm>
#include <cstring>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"

namespace kcv {
namespace {

// Row by row, so that the separate channels never take a page's worth of memory.
cv::Mat ReduceChannels(const cv::Mat& image, void (*combine)(const cv::Mat&, const cv::Mat&, cv::Mat&)) {
  if (image.channels() != 3) return image.clone();
  cv::Mat gray(image.size(), CV_8UC1);
  cv::Mat channels[3];
  for (int y = 0; y < image.rows; ++y) {
    cv::split(image.row(y), channels);
    cv::Mat row = gray.row(y);
    // `row` is a view of `gray` that already has the right size and type, so OpenCV writes into it
    // without reallocating. For channels 10, 200, 90 and cv::max it holds 200, then max(200, 90) =
    // 200.
    combine(channels[0], channels[1], row);
    combine(row, channels[2], row);
  }
  return gray;
}

}  // namespace

cv::Mat CreateImageMatrix(int width, int height, int channels) {
  CV_Assert(IsImageSize(width, height));
  return cv::Mat(cv::Size(width, height), ImageType(channels));
}

cv::Mat AsGray(const cv::Mat& image, GrayWeights weights) {
  if (image.channels() != 3) return image;
  cv::Mat gray;
  // The pixels are blue first, so naming them RGB swaps the weights of blue and red.
  cv::cvtColor(image, gray, weights == GrayWeights::kStandard ? cv::COLOR_BGR2GRAY : cv::COLOR_RGB2GRAY);
  return gray;
}

cv::Mat ToGrayMatrix(const cv::Mat& image, GrayWeights weights) {
  return image.channels() == 3 ? AsGray(image, weights) : image.clone();
}

cv::Mat MaxChannelGray(const cv::Mat& image) { return ReduceChannels(image, cv::max); }

cv::Mat MinChannelGray(const cv::Mat& image) { return ReduceChannels(image, cv::min); }

cv::Mat ExtractChannel(const cv::Mat& image, int channel) {
  cv::Mat plane;
  cv::extractChannel(image, plane, channel);
  return plane;
}

cv::Mat AsColour(const cv::Mat& image) {
  // cvtColor throws for an empty image.
  if (image.empty() || image.channels() != 1) return image;
  cv::Mat colour;
  cv::cvtColor(image, colour, cv::COLOR_GRAY2BGR);
  return colour;
}

bool Overwrite(cv::Mat& target, const cv::Mat& source) {
  // On a mismatch copyTo would give `target` a new buffer, and the pixels it shares would stay
  // unchanged.
  if (source.size() != target.size() || source.type() != target.type()) return false;
  source.copyTo(target);
  return true;
}

bool Paste(cv::Mat& target, const cv::Mat& source, cv::Point corner) {
  const cv::Rect place(corner, source.size());
  if (!FitsInside(place, target.size())) return false;
  cv::Mat region = target(place);
  return Overwrite(region, target.channels() == 1 ? AsGray(source) : AsColour(source));
}

void CopyRows(cv::Mat& target, const void* rows, std::ptrdiff_t stride, bool bottomUp) {
  for (int row = 0; row < target.rows; ++row) {
    // memmove, because the host may hand back what kcvGetImageData gave it.
    std::memmove(target.ptr(bottomUp ? target.rows - 1 - row : row), static_cast<const std::byte*>(rows) + row * stride,
                 RowBytes(target));
  }
}

std::vector<cv::Range> RowBands(const cv::Mat& image, int bandRows) {
  std::vector<cv::Range> bands;
  // `bandRows` must be positive, or `top` never advances. 40 rows by 16 give 0-16, 16-32 and
  // 32-40.
  for (int top = 0; top < image.rows; top += bandRows) bands.emplace_back(top, std::min(top + bandRows, image.rows));
  return bands;
}

}  // namespace kcv
