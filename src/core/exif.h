// The resolution in a JPEG's headers: the JFIF segment, and the EXIF segment that may follow it.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files.h"

namespace kcv {

// Dots per inch.
struct Resolution {
  static constexpr int kUnknown = 96;

  int x = kUnknown;
  int y = kUnknown;
};

// EXIF holds over JFIF. Whatever is missing, malformed or out of bounds counts as not stated.
Resolution ParseHeaders(std::span<const std::uint8_t> jpeg);

// Stamps the resolution on libjpeg's output: into its JFIF segment, and as an EXIF segment of 400 bytes behind that.
void WriteResolution(Bytes& jpeg, Resolution resolution);

}  // namespace kcv
