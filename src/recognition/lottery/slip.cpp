/*
 * Turns the regions found on a slip into crops and integer arrays, and draws text from such
 * arrays. Rows and columns must not be empty, since their ends are read unchecked. The sign that
 * the array code gives the first column is what the drawing code tests.
 */
#include "recognition/lottery/slip.h"

#include <optional>
#include <span>

#include "core/geometry.h"
#include "core/image_file.h"
#include "core/numeric.h"
#include "ops/rotation.h"
#include "ops/watermark.h"

namespace kcv {
namespace {

// The grid without the wide column that labels its rows; nothing unless one end is clearly the wider.
std::optional<cv::Rect> DigitBlock(const SlipRegions& regions) {
  constexpr double kFirstIsWider = 1.5;
  constexpr double kLastIsWider = 0.66;
  std::span<const cv::Range> columns = regions.columns;
  // Widths of 90 and 50 give 1.8, which drops the first column. A single column gives 1 and so is
  // never dropped.
  const double ratio = static_cast<double>(columns.front().size()) / columns.back().size();
  if (ratio > kFirstIsWider) {
    columns = columns.subspan(1);
  } else if (ratio < kLastIsWider) {
    columns = columns.first(columns.size() - 1);
  } else {
    return std::nullopt;
  }
  return RectFromEdges(columns.front().start, regions.rows.front().start, columns.back().end, regions.rows.back().end);
}

}  // namespace

bool IsUpsideDown(const SlipRegions& regions) {
  // Without a code line the slip counts as upright.
  return regions.codeLineRows && regions.rows.front().start > regions.codeLineRows->start;
}

void SaveSlipCrops(const cv::Mat& slip, const SlipRegions& regions, const std::filesystem::path& folder) {
  const auto save = [&](const char* name, const cv::Rect& region) {
    // Regions can overhang the slip, and a matrix cannot be cut beyond its edges.
    const cv::Mat crop = slip(ClipRect(region, slip.size()));
    WriteImageFile(folder / name, IsUpsideDown(regions) ? RotateKeepSize(crop, 180) : crop);
  };
  if (const auto& code = regions.codeLineRows) save("code.jpg", {0, code->start, slip.cols - 1, code->size()});
  if (const std::optional<cv::Rect> digits = DigitBlock(regions)) save("digit.jpg", *digits);
}

void FillRowArray(const SlipRegions& regions, int* rows) {
  // Rows 10 to 31 and 30 to 51 give 10, 30, 51.
  for (const cv::Range& row : regions.rows) *rows++ = row.start;
  *rows = regions.rows.back().end;
}

void FillColumnArray(const SlipRegions& regions, int* columns) {
  for (std::size_t i = 0; i + 1 < regions.columns.size(); ++i) {
    // Starts of 12, 40 and 70 give -12 and 40.
    columns[i] = i == 0 ? -regions.columns[i].start : regions.columns[i].start;
  }
}

cv::Mat DrawLotteryText(const cv::Mat& slip, std::string_view text, const int* rows, const int* columns) {
  constexpr double kPointsPerPixel = 72.0 / 96;
  const Brush green{.colour = {0, 255, 0}};
  // A rows[1] of 40 gives 30 points.
  const int size = TruncToInt(rows[1] * kPointsPerPixel);
  // A negative first entry moves the text to the second column.
  const cv::Point topLeft(columns[0] >= 0 ? columns[0] : columns[1], rows[0]);
  return DrawTextWatermark(slip, {text, "Arial", size, green}, topLeft);
}

}  // namespace kcv
