#include "core/image_file.h"

#include <algorithm>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "core/jpeg.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "platform/files.h"

namespace kcv {
namespace {

constexpr std::size_t kShortestPath = 4;

bool CarriesResolution(std::string_view path) { return path.ends_with(".jpg") || path.ends_with(".JPG"); }

// From the last dot on, in lower case; empty without a dot.
std::string FormatOf(const std::filesystem::path& path) {
  const std::string name = path.filename();
  std::string format = name.substr(std::min(name.rfind('.'), name.size()));
  for (char& letter : format) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  // Each of these three encoders takes only one kind of image; ".pnm" picks the one that suits.
  return format == ".pbm" || format == ".pgm" || format == ".ppm" ? ".pnm" : format;
}

std::optional<Bytes> Encode(const cv::Mat& image, const std::string& format) {
  constexpr int kLossless = 1000;
  const std::vector<int> settings =
      format == ".jp2" ? std::vector<int>{cv::IMWRITE_JPEG2000_COMPRESSION_X1000, kLossless} : std::vector<int>{};
  try {
    Bytes bytes;
    if (cv::imencode(format, image, bytes, settings)) return bytes;
  } catch (const cv::Exception&) {
    // An empty image, an unknown format, or a size that the format cannot hold.
  }
  return std::nullopt;
}

Picture DecodeJpegFile(std::string_view path, int requestedWidth) {
  return DecodeJpegPicture(ReadFile(path).value_or(Bytes()), requestedWidth);
}

bool SaveJpegFile(std::string_view path, const Picture& picture, int quality) {
  std::optional<Bytes> jpeg = CompressJpegToMemory(picture.pixels, quality);
  if (!jpeg) return false;
  WriteResolution(*jpeg, picture.resolution);
  return WriteFile(path, *jpeg);
}

}  // namespace

cv::Mat ReadImageFile(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) return {};
  try {
    // OpenCV would take a JPEG that is cut short for a whole one.
    if (IsJpeg(*bytes)) return AsColour(DecodeJpegBuffer(*bytes));
    return cv::imdecode(*bytes, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
  } catch (const cv::Exception&) {
    return {};  // An empty file, or a picture that is too large.
  }
}

bool WriteImageFile(const std::filesystem::path& path, const cv::Mat& image) {
  const std::optional<Bytes> bytes = Encode(image, FormatOf(path));
  return bytes && WriteFile(path, *bytes);
}

Picture DecodeJpegPicture(std::span<const std::uint8_t> jpeg, int requestedWidth) {
  return {DecodeJpegBuffer(jpeg, requestedWidth), ParseHeaders(jpeg)};
}

Picture LoadPicture(std::string_view path, cv::Size requestedSize) {
  if (path.size() < kShortestPath) return {};
  if (CarriesResolution(path)) return DecodeJpegFile(path, requestedSize.width);
  const cv::Mat pixels = ReadImageFile(path);
  return {pixels.empty() || requestedSize.empty() ? pixels : Resize(pixels, requestedSize), {}};
}

bool SavePicture(std::string_view path, const Picture& picture, int quality) {
  if (path.size() < kShortestPath) return false;
  return CarriesResolution(path) ? SaveJpegFile(path, picture, quality) : WriteImageFile(path, picture.pixels);
}

}  // namespace kcv
