// JPEG pixels in and out of memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <opencv2/core.hpp>

#include "platform/files.h"

namespace kcv {

bool IsJpeg(std::span<const std::uint8_t> bytes);

// Gray or colour pixels; empty for data that are corrupt, cut short or of too large a picture. A positive
// `requestedWidth` decodes at the smallest number of eighths of the full size that is at least that wide.
cv::Mat DecodeJpegBuffer(std::span<const std::uint8_t> jpeg, int requestedWidth = 0);

// A baseline JPEG that starts with a JFIF segment. `quality` is limited to 1..100.
std::optional<Bytes> CompressJpegToMemory(const cv::Mat& image, int quality);

}  // namespace kcv
