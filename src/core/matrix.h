// Image matrices: 8 bits per channel, gray or blue-green-red.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 30;

// Whether a picture of this size has pixels, and not too many. Ask before memory is taken for a size from outside.
constexpr bool IsImageSize(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPixels / height;
}
inline bool IsImageSize(cv::Size size) { return IsImageSize(size.width, size.height); }

// Gray for one channel, colour for any other number.
constexpr int ImageType(int channels) { return channels == 1 ? CV_8UC1 : CV_8UC3; }

// Uninitialised pixels. Throws unless IsImageSize.
cv::Mat CreateImageMatrix(int width, int height, int channels);

enum class GrayWeights {
  kStandard,  // 0.114 blue + 0.587 green + 0.299 red
  kSwapped,   // 0.299 blue + 0.587 green + 0.114 red
};

// The image in gray, to be read only: a gray image is returned itself.
cv::Mat AsGray(const cv::Mat& image, GrayWeights weights = GrayWeights::kStandard);

// The image in gray, in pixels of its own.
cv::Mat ToGrayMatrix(const cv::Mat& image, GrayWeights weights = GrayWeights::kStandard);

// The largest, or the smallest, of each pixel's channels, in pixels of its own.
cv::Mat MaxChannelGray(const cv::Mat& image);
cv::Mat MinChannelGray(const cv::Mat& image);

// One channel, in pixels of its own.
cv::Mat ExtractChannel(const cv::Mat& image, int channel);

// The image in three channels, to be read only: a colour image is returned itself.
cv::Mat AsColour(const cv::Mat& image);

// Copies `source` into the pixels that `target` has; false unless the two agree in size and type.
bool Overwrite(cv::Mat& target, const cv::Mat& source);

// Copies `source` into `target` at `corner`, converted to its channels; false unless all of it fits.
bool Paste(cv::Mat& target, const cv::Mat& source, cv::Point corner);

// Fills `target` from rows that start `stride` bytes apart.
void CopyRows(cv::Mat& target, const void* rows, std::ptrdiff_t stride, bool bottomUp);

// The image's rows, `bandRows` at a time. Working band by band keeps what is in between small enough for the cache.
std::vector<cv::Range> RowBands(const cv::Mat& image, int bandRows);

// The bytes of pixels in one row.
inline std::ptrdiff_t RowBytes(const cv::Mat& image) { return std::ptrdiff_t{image.cols} * image.channels(); }

}  // namespace kcv
