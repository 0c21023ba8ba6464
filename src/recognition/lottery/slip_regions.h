// Finding the grid of numbers and the code line on a lottery slip.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// In the slip's own pixels. Neighbouring rows and columns overlap a little, and the code line may overhang the slip.
struct SlipRegions {
  std::vector<cv::Range> rows;     // From top to bottom: 1 to 23 of them.
  std::vector<cv::Range> columns;  // From left to right: 1 to 71 of them.
  std::optional<cv::Range> codeLineRows;
};

// The slip must fill the picture. Nothing when it has no grid.
std::optional<SlipRegions> LocateLotterySlipRegions(const cv::Mat& slip);

}  // namespace kcv
