// What the host gets from a lottery slip: its crops, the positions of its grid, and text written into that grid.
#pragma once

#include <filesystem>
#include <string_view>

#include <opencv2/core.hpp>

#include "recognition/lottery/slip_regions.h"

namespace kcv {

// The code line is printed below the grid.
bool IsUpsideDown(const SlipRegions& regions);

// Writes "code.jpg" and "digit.jpg" the right way up, each only if its region is known.
void SaveSlipCrops(const cv::Mat& slip, const SlipRegions& regions, const std::filesystem::path& folder);

// The top of every row, then the bottom of the last.
void FillRowArray(const SlipRegions& regions, int* rows);

// The left edge of every column but the last, the first of them negated.
void FillColumnArray(const SlipRegions& regions, int* columns);

// A copy of the slip with the text in green, placed and sized by the start of the two arrays.
cv::Mat DrawLotteryText(const cv::Mat& slip, std::string_view text, const int* rows, const int* columns);

}  // namespace kcv
