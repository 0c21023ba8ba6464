#include "core/histogram.h"

#include "core/matrix.h"

namespace kcv {

Histogram CountLevels(const cv::Mat& image) {
  // Paper is long runs of one level. Counting neighbours in separate lanes spares each increment a wait for the last.
  constexpr int kLanes = 4;
  std::array<Histogram, kLanes> lanes{};
  const std::ptrdiff_t length = RowBytes(image);
  for (int y = 0; y < image.rows; ++y) {
    const std::uint8_t* row = image.ptr(y);
    std::ptrdiff_t x = 0;
    for (; x + kLanes <= length; x += kLanes) {
      for (int lane = 0; lane < kLanes; ++lane) ++lanes[lane][row[x + lane]];
    }
    for (; x < length; ++x) ++lanes[0][row[x]];
  }

  Histogram total{};
  for (const Histogram& lane : lanes) {
    for (int level = 0; level < kLevels; ++level) total[level] += lane[level];
  }
  return total;
}

int LevelAtRank(const Histogram& histogram, std::int64_t rank) {
  int found = 0;
  for (int level = 0; level < kLevels; ++level) {
    if (histogram[level] == 0) continue;
    found = level;
    rank -= histogram[level];
    if (rank < 0) break;
  }
  return found;
}

void ApplyLevelTable(cv::Mat& image, const LevelTable& table) { cv::LUT(image, table, image); }

}  // namespace kcv
