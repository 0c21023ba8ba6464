// A template says only roughly where a grid lies. The region is first drawn tight around the bubble-sized blobs that
// it touches. A lattice of cells is then fitted into it from its top left corner: the gaps narrow until it fits, and
// only when they are at their narrowest do the cells shrink. A cell is marked when its ink spans most of it both ways,
// which the letter and the brackets printed in an empty bubble do not.
#include "recognition/omr/bubbles.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/geometry.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "document/blobs.h"
#include "ops/threshold.h"
#include "recognition/codes/decoder.h"

namespace kcv {
namespace {

// These are all fractions of a cell's size.
constexpr double kLargestBubble = 1.4;
constexpr float kLeastMark = 0.6F;
constexpr float kWidestGap = 1;
constexpr float kNarrowestGap = 0.4F;
constexpr float kGapStep = 0.002F;

constexpr int kIdDigits = 4;
constexpr int kDigitValues = 10;

cv::Size Scaled(cv::Size size, double factor) {
  return {TruncToInt(size.width * factor), TruncToInt(size.height * factor)};
}

// The region itself when it touches no blob that is small enough.
cv::Rect UnionBoxesInRegion(const cv::Rect& region, const std::vector<cv::Rect>& blobs, cv::Size largest) {
  std::optional<cv::Rect> united;
  for (const cv::Rect& blob : blobs) {
    if (blob.width > largest.width || blob.height > largest.height || !RectsOverlap(blob, region)) continue;
    united = UniteRects(united.value_or(blob), blob);
  }
  return united.value_or(region);
}

// Cells along one axis of a lattice.
struct Spacing {
  int size;
  float gap;

  float Stride() const { return static_cast<float>(size * (1.0 + gap)); }
};

// How far `count` cells overrun `length`.
double GridOverhang(int count, Spacing cells, int length) {
  return cells.size * (count + (count - 1.0) * cells.gap) - length;
}

Spacing FitGridCells(int count, int size, int length) {
  Spacing cells{size, kWidestGap};
  if (count <= 1) return cells;
  while (cells.gap > kNarrowestGap && GridOverhang(count, cells, length) > 0) cells.gap -= kGapStep;
  while (GridOverhang(count, cells, length) > 0) --cells.size;
  return cells;
}

struct Lattice {
  cv::Point origin;
  Spacing across;
  Spacing down;

  cv::Size CellSize() const { return {across.size, down.size}; }
};

Lattice FitLattice(const OmrBubbleGrid& grid, const cv::Rect& region, cv::Size cell) {
  const bool optionsDown = grid.direction == OptionDirection::kDown;
  return {region.tl(), FitGridCells(optionsDown ? grid.questions : grid.options, cell.width, region.width),
          FitGridCells(optionsDown ? grid.options : grid.questions, cell.height, region.height)};
}

bool IsCellMarked(const cv::Mat& binary, const cv::Rect& cell) {
  const std::vector<cv::Rect> blobs = FindBlackBlobRects(PartOf(binary, cell));
  const cv::Size least = Scaled(cell.size(), kLeastMark);
  return std::ranges::any_of(blobs, [&](const cv::Rect& blob) { return blob.width >= least.width; }) &&
         std::ranges::any_of(blobs, [&](const cv::Rect& blob) { return blob.height >= least.height; });
}

std::vector<Answer> ReadGridCells(OmrRegion& strip, const cv::Mat& binary, const OmrBubbleGrid& grid,
                                  const Lattice& lattice) {
  std::vector<Answer> answers(grid.questions);
  if (lattice.CellSize().empty()) return answers;
  cv::Point2f toNextQuestion(lattice.across.Stride(), 0);
  cv::Point2f toNextOption(0, lattice.down.Stride());
  if (grid.direction == OptionDirection::kAcross) std::swap(toNextQuestion, toNextOption);

  cv::Point2f firstOption = lattice.origin;
  for (Answer& answer : answers) {
    cv::Point2f corner = firstOption;
    for (int option = 0; option < grid.options; ++option, corner += toNextOption) {
      const cv::Rect cell(TruncToPoint(corner), lattice.CellSize());
      const bool marked = IsCellMarked(binary, cell);
      Outline(strip, cell, marked ? kMarkedColour : kExaminedColour);
      if (marked) answer.push_back(option);
    }
    firstOption += toNextQuestion;
  }
  return answers;
}

std::string ReadIdBarcode(OmrRegion& header, const StripFraction& place) {
  cv::Rect region = ToPixels(place, header.image.size());
  if (region.br().x > header.image.cols) region.width = header.image.cols - 1 - region.x;
  std::string barcode = DecodeBarcode(PartOf(header.image, region));
  if (!barcode.empty()) Outline(header, region, kRegionColour);
  return barcode;
}

// Each row gives its first marked digit, or 0.
std::string ReadIdDigits(OmrRegion& header, const StripFraction& place, cv::Size cell) {
  const OmrBubbleGrid grid{place, OptionDirection::kAcross, kIdDigits, kDigitValues};
  std::string digits;
  for (const Answer& row : ReadOmrBubbleGrid(header, {grid}, cell)) digits += std::to_string(row.empty() ? 0 : row[0]);
  return digits;
}

}  // namespace

std::vector<Answer> ReadOmrBubbleGrid(OmrRegion& strip, const std::vector<OmrBubbleGrid>& grids, cv::Size cell) {
  const cv::Mat binary = BlockAdaptiveThresholdMat(strip.image);
  const std::vector<cv::Rect> blobs = FindBlackBlobRects(binary);
  const cv::Size largestBubble = Scaled(cell, kLargestBubble);

  std::vector<Answer> answers;
  for (const OmrBubbleGrid& grid : grids) {
    const cv::Rect rough = ClipRect(ToPixels(grid.region, binary.size()), binary.size());
    if (rough.empty()) {
      answers.resize(answers.size() + grid.questions);
      continue;
    }
    const cv::Rect region = UnionBoxesInRegion(rough, blobs, largestBubble);
    Outline(strip, region, kRegionColour);
    const Lattice lattice = FitLattice(grid, region, cell);
    std::ranges::move(ReadGridCells(strip, binary, grid, lattice), std::back_inserter(answers));
    cell = lattice.CellSize();  // The grids of one strip have bubbles of one size.
  }
  return answers;
}

std::string ReadOmrIdField(OmrRegion& header, const OmrIdField& field, cv::Size cell, std::string& idText) {
  std::string read = ReadIdBarcode(header, field.idBarcodeRect);
  if (read.empty() && idText.empty()) read = ReadIdDigits(header, field.idDigitRect, cell);
  idText += read;
  Outline(header, ToPixels(field.sheetCodeRect, header.image.size()), kRegionColour);
  return "ID:" + (read.empty() ? "" : idText) + ';';
}

}  // namespace kcv
