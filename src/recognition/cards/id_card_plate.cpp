// A plate's layout shows in how high its large coloured blocks sit. Colour is told from paper and print by the
// difference between blue and red. The blocks of the upper half and of the lower half each give one line, at the mean
// height of their centres, and either line is enough to name the layout.
#include "recognition/cards/id_card_plate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/contours.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "document/blobs.h"
#include "document/segment_skew.h"
#include "ops/gradient.h"
#include "ops/threshold.h"
#include "platform/number_text.h"
#include "recognition/cards/annotation.h"

namespace kcv {
namespace {

using Blocks = std::vector<cv::Rect>;

struct Bands {
  Blocks upper;
  Blocks lower;
};

// The heights of the two lines; 0 for a band without blocks.
struct LineHeights {
  float upper = 0;
  float lower = 0;
};

constexpr SegmentSkewOptions kPlateEdges{.angleTolerance = 0.05F, .maxGap = 100, .minLength = 400, .minAngle = 0.05F};

// Of classes 1 to 4.
constexpr std::array<LineHeights, 4> kLayouts{{{340, 1144}, {262, 1070}, {785, 1584}, {860, 1623}}};
constexpr float kLayoutTolerance = 40;

cv::Mat ColouredMask(const cv::Mat& photo) {
  cv::Mat blue = ExtractChannel(photo, 0);
  const cv::Mat red = ExtractChannel(photo, 2);
  cv::absdiff(blue, red, blue);
  return BlockAdaptiveThresholdMat(blue);
}

// Black along the outlines of the large regions, and thick enough for neighbouring pieces of one block to join. A
// region is filled but for its holes, and only a hole whose outline is large is filled in turn: so a frame printed
// inside a block has outlines of its own.
cv::Mat LargeRegionOutlines(const cv::Mat& mask) {
  constexpr std::size_t kSmallContourPoints = 100;
  constexpr int kOutlineWidth = 9;
  cv::Mat regions = cv::Mat::zeros(mask.size(), CV_8UC1);
  const ContourTree tree = FindContoursWithHoles(mask, cv::CHAIN_APPROX_SIMPLE);
  for (std::size_t i = 0; i < tree.contours.size(); ++i) {
    if (tree.contours[i].size() > kSmallContourPoints) FillContourLessHoles(regions, tree, i, 255);
  }
  cv::Mat outlines = PrintOutlines(regions);
  cv::bitwise_not(outlines, outlines);
  cv::erode(outlines, outlines, cv::getStructuringElement(cv::MORPH_RECT, {kOutlineWidth, kOutlineWidth}));
  return outlines;
}

bool IsBlock(const cv::Rect& rect, const cv::Mat& coloured) {
  constexpr int kSideMargin = 50;
  constexpr int kTooNarrow = 120;
  constexpr int kTooLow = 70;
  constexpr double kLeastColouredShare = 0.5;
  return rect.x > kSideMargin && rect.br().x < coloured.cols - kSideMargin && rect.br().y < coloured.rows &&
         rect.width > kTooNarrow && rect.height > kTooLow &&
         cv::countNonZero(coloured(rect)) >= kLeastColouredShare * rect.area();
}

Blocks FindIdCardBlocks(const cv::Mat& photo) {
  const cv::Mat coloured = ColouredMask(photo);
  Blocks blocks = FindBlackBlobRects(LargeRegionOutlines(coloured));
  std::erase_if(blocks, [&](const cv::Rect& rect) { return !IsBlock(rect, coloured); });
  return blocks;
}

// Blocks across the middle or at the very bottom belong to neither band; nothing when that is true of all.
std::optional<Bands> SplitBlocksUpperLower(const Blocks& blocks, int rows) {
  constexpr int kMiddleSlack = 10;
  constexpr int kBottomMargin = 30;
  const double middle = rows / 2.0;
  Bands bands;
  for (const cv::Rect& block : blocks) {
    if (block.br().y <= middle) {
      bands.upper.push_back(block);
    } else if (block.y > middle - kMiddleSlack && block.br().y < rows - kBottomMargin) {
      bands.lower.push_back(block);
    }
  }
  if (bands.upper.empty() && bands.lower.empty()) return std::nullopt;
  return bands;
}

float MeanCentreHeight(const Blocks& blocks) {
  float sum = 0;
  for (const cv::Rect& block : blocks) sum += block.y + block.height / 2.0F;
  return blocks.empty() ? 0 : sum / blocks.size();
}

LineHeights MakeGroupLines(const Bands& bands) {
  return {MeanCentreHeight(bands.upper), MeanCentreHeight(bands.lower)};
}

int ClassifyPlatePosition(LineHeights lines) {
  const auto layout = std::ranges::find_if(kLayouts, [&](LineHeights known) {
    return std::abs(lines.upper - known.upper) < kLayoutTolerance ||
           std::abs(lines.lower - known.lower) < kLayoutTolerance;
  });
  return layout == kLayouts.end() ? 0 : static_cast<int>(layout - kLayouts.begin()) + 1;
}

void DrawBlocks(cv::Mat& image, const Blocks& blocks, const cv::Scalar& colour) {
  for (const cv::Rect& block : blocks) cv::rectangle(image, block, colour);
}

void DrawBands(cv::Mat& image, const Bands& bands, LineHeights lines) {
  constexpr int kInset = 2;
  DrawBlocks(image, bands.upper, annotation::kBlue);
  DrawBlocks(image, bands.lower, annotation::kGreen);
  for (const int y : {TruncToInt(lines.upper), TruncToInt(lines.lower)}) {
    DrawLine(image, {kInset, y}, {kPlatePhotoWidth - kInset, y}, annotation::kGreen, 1, cv::LINE_AA);
  }
}

void DrawLegend(cv::Mat& image, int plateClass, LineHeights lines) {
  constexpr int kLinePitch = 30;
  const cv::Rect panel(50, 50, 300, 150);
  cv::rectangle(image, panel, annotation::kWhite, cv::FILLED);
  cv::Point baseline(100, 100);
  for (const std::string& text :
       {std::to_string(plateClass), FixedPointText(lines.upper), FixedPointText(lines.lower)}) {
    annotation::DrawLabel(image, text, baseline);
    baseline.y += kLinePitch;
  }
}

}  // namespace

PlateReading ReadIdCardPlate(const cv::Mat& photo) {
  cv::Mat level = DeskewByLineSegments(AsColour(photo), kPlateEdges);
  const Blocks blocks = FindIdCardBlocks(level);
  const std::optional<Bands> bands = SplitBlocksUpperLower(blocks, level.rows);
  const LineHeights lines = bands ? MakeGroupLines(*bands) : LineHeights();
  const int plateClass = ClassifyPlatePosition(lines);

  DrawBlocks(level, blocks, annotation::kMagenta);
  if (bands) DrawBands(level, *bands, lines);
  DrawLegend(level, plateClass, lines);
  return {plateClass, level};
}

}  // namespace kcv
