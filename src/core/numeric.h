// Conversions from floating point that are defined for every value.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kcv {

// Toward zero. NaN gives 0; a value beyond the range of int gives the nearest end of that range.
constexpr int TruncToInt(double value) {
  if (value != value) return 0;
  return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// To the nearest integer, halves to the even one as in OpenCV; otherwise as TruncToInt.
inline int RoundToInt(double value) { return TruncToInt(std::nearbyint(value)); }

constexpr std::uint8_t ClampToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Toward zero, then limited to 0..255.
constexpr std::uint8_t TruncToByte(double value) { return ClampToByte(TruncToInt(value)); }

// Rounded, then limited to 0..255.
inline std::uint8_t SaturateToByte(double value) { return ClampToByte(RoundToInt(value)); }

}  // namespace kcv
