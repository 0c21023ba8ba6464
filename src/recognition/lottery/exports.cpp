/*
 * Lets a host locate a slip's grid, save its crops, and later draw text at a place read from such
 * row and column arrays.
 */
#include <kcv/recognition.h>

#include "core/guard.h"
#include "recognition/lottery/slip.h"

using namespace kcv;

// False means an upright slip as well as a null argument or a missing grid. The arrays need room
// for up to 24 rows and 70 columns.
bool kcvLotteryRect(KImage* image, const char* folder, int* rows, int* columns) {
  if (folder == nullptr || rows == nullptr || columns == nullptr) return false;
  return WithImage(image, false, [&](const cv::Mat& slip) {
    const std::optional<SlipRegions> regions = LocateLotterySlipRegions(slip);
    if (!regions) return false;
    SaveSlipCrops(slip, *regions, folder);
    FillRowArray(*regions, rows);
    FillColumnArray(*regions, columns);
    return IsUpsideDown(*regions);
  });
}

KImage* kcvLotteryDraw(KImage* image, const char* text, const int* rows, const int* columns) {
  if (text == nullptr || rows == nullptr || columns == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& slip) { return DrawLotteryText(slip, text, rows, columns); });
}
