// Every denomination has a feature block of the same size near its top left corner, printed in the note's own colour.
// The block is found by its size, its commonest hue names the denomination, and the serial number lies at that
// denomination's offset from it. Sizes are given for the camera's full scale; the work is done at half of it.
#include "recognition/cards/banknote.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/histogram.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "document/blobs.h"
#include "document/document_quad.h"
#include "ops/threshold.h"
#include "recognition/cards/annotation.h"
#include "tone/log_brightness.h"

namespace kcv {
namespace {

constexpr int kReduction = 2;

struct BanknoteTemplate {
  const char* denomination;
  cv::Point feature;  // The feature block's top left corner.
  cv::Rect serial;
  int hueAbove;
  int hueBelow;
};

const std::array<BanknoteTemplate, 6> kTemplates{{
    {"100", {89, 54}, {62, 664, 396, 75}, 160, 180},
    {"50", {84, 51}, {50, 585, 396, 75}, 80, 100},
    {"20", {82, 61}, {70, 583, 365, 70}, 0, 20},
    {"10", {103, 77}, {84, 604, 363, 83}, 100, 120},
    {"5", {85, 46}, {64, 495, 378, 89}, 120, 140},
    {"1", {80, 69}, {55, 539, 373, 84}, 30, 50},
}};

constexpr int kFeatureWidth = 168;
constexpr int kFeatureHeight = 185;
constexpr int kFeatureLeftOf = 186;
constexpr int kFeatureAbove = 161;

// The dark marks on a note, without its frame and its large pictures.
std::vector<cv::Rect> FindContourBoxes(const cv::Mat& gray) {
  constexpr double kLargeShare = 0.3F;
  const cv::Point large = TruncToPoint({gray.cols * kLargeShare, gray.rows * kLargeShare});
  std::vector<cv::Rect> boxes = FindBlackBlobRects(BlockAdaptiveThresholdMat(gray));
  std::erase_if(boxes, [&](const cv::Rect& box) { return box.width >= large.x || box.height >= large.y; });
  return boxes;
}

bool IsWithinATenth(int length, double expected) {
  return length >= TruncToInt(expected * 0.9F) && length <= TruncToInt(expected * 1.1F);
}

bool IsFeature(const cv::Rect& box) {
  constexpr int kWidth = kFeatureWidth / kReduction;
  constexpr int kHeight = kFeatureHeight / kReduction;
  return IsWithinATenth(box.width, kWidth) && IsWithinATenth(box.height, kHeight) &&
         box.x < kFeatureLeftOf / kReduction && box.y < kFeatureAbove / kReduction;
}

std::optional<cv::Rect> FirstFeature(const cv::Mat& gray) {
  const std::vector<cv::Rect> boxes = MergeOverlappingRects(FindContourBoxes(gray));
  const auto feature = std::ranges::find_if(boxes, IsFeature);
  if (feature == boxes.end()) return std::nullopt;
  return *feature;
}

// Smoothing joins a finely engraved block; failing that, brightening frees it from the tint around it.
std::optional<cv::Rect> LocateBanknoteFeature(const cv::Mat& gray) {
  constexpr int kBlurSize = 5;
  cv::Mat smooth;
  cv::GaussianBlur(gray, smooth, {kBlurSize, kBlurSize}, 0);
  const std::optional<cv::Rect> feature = FirstFeature(smooth);
  return feature ? feature : FirstFeature(LogBrightnessMat(gray));
}

// Pixels whose blue is at its maximum count as paper.
Histogram CountInkHues(const cv::Mat_<cv::Vec3b>& block) {
  cv::Mat_<cv::Vec3b> hsv;
  cv::cvtColor(block, hsv, cv::COLOR_BGR2HSV);
  Histogram hues{};
  for (int y = 0; y < block.rows; ++y) {
    for (int x = 0; x < block.cols; ++x) {
      if (block(y, x)[0] != 255) ++hues[hsv(y, x)[0]];
    }
  }
  return hues;
}

// The first of those whose hues are commonest in the block.
const BanknoteTemplate& TemplateByColour(const cv::Mat& block) {
  const Histogram hues = CountInkHues(block);
  return *std::ranges::max_element(kTemplates, {}, [&](const BanknoteTemplate& kind) {
    return std::accumulate(hues.begin() + kind.hueAbove + 1, hues.begin() + kind.hueBelow, 0);
  });
}

cv::Point Reduced(cv::Point point) { return {point.x / kReduction, point.y / kReduction}; }

cv::Rect ExpectedSerialBox(const BanknoteTemplate& kind, const cv::Rect& feature) {
  return {feature.tl() + Reduced(kind.serial.tl()) - Reduced(kind.feature), kind.serial.size() / kReduction};
}

// The box around the marks that touch the expected one, or that one itself when none does.
cv::Rect RefineSerialBox(const cv::Mat& gray, const cv::Rect& expected) {
  std::vector<cv::Rect> marks = FindContourBoxes(gray);
  std::erase_if(marks, [&](const cv::Rect& mark) { return !RectsOverlap(mark, expected); });
  if (marks.empty()) return ClipRect(expected, gray.size());
  return std::accumulate(marks.begin(), marks.end(), marks.front(), UniteRects);
}

cv::Mat Annotated(const cv::Mat& note, const char* denomination, const cv::Rect& feature, const cv::Rect& serial) {
  constexpr int kLabelIndent = 10;
  constexpr int kFeatureFrame = 10;
  constexpr int kSerialFrame = 2;
  cv::Mat annotated = note.clone();
  cv::rectangle(annotated, feature, annotation::kWhite, cv::FILLED);
  annotation::DrawLabel(annotated, denomination, feature.tl() + cv::Point(kLabelIndent, feature.height / 2));
  cv::rectangle(annotated, feature, annotation::kGreen, kFeatureFrame);
  cv::rectangle(annotated, serial, annotation::kGreen, kSerialFrame);
  return annotated;
}

}  // namespace

std::optional<BanknoteReading> ReadBanknote(const cv::Mat& photo) {
  const cv::Size reduced = photo.size() / kReduction;
  if (reduced.empty()) return std::nullopt;
  const cv::Mat note = CropDocumentQuad(AsColour(Resize(photo, reduced)));
  if (note.empty()) return std::nullopt;

  const cv::Mat gray = AsGray(note);
  const std::optional<cv::Rect> feature = LocateBanknoteFeature(gray);
  if (!feature) return std::nullopt;

  const BanknoteTemplate& kind = TemplateByColour(note(*feature));
  const cv::Rect serial = RefineSerialBox(gray, ExpectedSerialBox(kind, *feature));
  return BanknoteReading{Annotated(note, kind.denomination, *feature, serial), note(serial)};
}

}  // namespace kcv
