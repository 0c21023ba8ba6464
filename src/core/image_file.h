// Image files. Nothing here throws for a file that is missing or corrupt, or cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include <opencv2/core.hpp>

#include "core/exif.h"

namespace kcv {

// Three channels from a file in any format, its EXIF orientation ignored; empty when it is not a picture.
cv::Mat ReadImageFile(const std::filesystem::path& path);

// Writes in the format of the path's extension, at that format's defaults. The file is opened only once the image is
// encoded. True when all of it was written.
bool WriteImageFile(const std::filesystem::path& path, const cv::Mat& image);

// The host's files: those named ".jpg" or ".JPG" carry a resolution.

struct Picture {
  cv::Mat pixels;  // Empty on failure.
  Resolution resolution;
};

Picture DecodeJpegPicture(std::span<const std::uint8_t> jpeg, int requestedWidth = 0);
Picture LoadPicture(std::string_view path, cv::Size requestedSize);
bool SavePicture(std::string_view path, const Picture& picture, int quality);

}  // namespace kcv
