// Counts of gray levels, and tables that map one level to another.
#pragma once

#include <array>
#include <cstdint>

#include <opencv2/core.hpp>

namespace kcv {

inline constexpr int kLevels = 256;

using Histogram = std::array<int, kLevels>;

// Counts every byte of an 8-bit image or view, whatever its channel.
Histogram CountLevels(const cv::Mat& image);

// The level at index `rank` if the counted values were sorted ascending; the highest level for a rank beyond them.
int LevelAtRank(const Histogram& histogram, std::int64_t rank);

using LevelTable = std::array<std::uint8_t, kLevels>;

// The table whose entry for each level is `curve(level)`.
template <class Curve>
constexpr LevelTable MakeLevelTable(const Curve& curve) {
  LevelTable table{};
  for (int level = 0; level < kLevels; ++level) table[level] = curve(level);
  return table;
}

// Maps every byte of the image through the table, in place.
void ApplyLevelTable(cv::Mat& image, const LevelTable& table);

}  // namespace kcv
