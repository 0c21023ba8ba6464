// The marks that lie in an area of the template are summed up in one box, which earns the area's position weight when
// it starts where the area does, and its size weight when it is as large. Every area also earns twice its position
// weight outright. The thresholds and weights in stored templates were chosen with that term in the score.
#include "recognition/otr/scoring.h"

#include <cmath>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "core/geometry.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "document/blobs.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

double Area(const cv::Rect& rect) { return cv::Size2d(rect.size()).area(); }

// At half scale, specks vanish and the strokes of a character join.
std::vector<cv::Rect> FindHalfScaleBlobRects(const cv::Mat& binary) {
  constexpr int kMidGray = 128;
  const cv::Size half = binary.size() / 2;
  if (half.empty()) return {};
  std::vector<cv::Rect> blobs = FindBlackBlobRects(GlobalThreshold(Resize(binary, half), kMidGray));
  for (cv::Rect& blob : blobs) blob = {blob.tl() * 2, blob.size() * 2};
  return blobs;
}

std::vector<cv::Rect> CollectItemBlobs(const std::vector<cv::Rect>& blobs, const cv::Rect2d& area) {
  constexpr int kSlackBefore = 10;
  constexpr int kSlackAfter = 20;
  std::vector<cv::Rect> inside;
  for (const cv::Rect& blob : blobs) {
    if (blob.x > area.x - kSlackBefore && blob.br().x < area.br().x + kSlackAfter && blob.y > area.y - kSlackBefore &&
        blob.br().y < area.br().y + kSlackAfter) {
      inside.push_back(blob);
    }
  }
  return inside;
}

// The box of an area without marks.
const cv::Rect kEmptyMarker(0, 0, 1, 1);

bool IsEmptyMarker(const cv::Rect& box) { return box.x == kEmptyMarker.x && box.size() == kEmptyMarker.size(); }

// A few stray marks would span a box as large as real print does, so a sparse box is shrunk toward the origin.
double ShrinkFactor(float density) {
  constexpr double kSparse = 0.2;
  constexpr double kNearlyBare = 0.05;
  if (density < kNearlyBare) return 0.01F;
  return density < kSparse ? 0.5 : 1;
}

cv::Rect SummariseItemBlobs(const std::vector<cv::Rect>& blobs) {
  if (blobs.empty()) return kEmptyMarker;
  const cv::Rect box = std::accumulate(blobs.begin(), blobs.end(), blobs.front(), UniteRects);
  double covered = 0;
  for (const cv::Rect& blob : blobs) covered += Area(blob);
  const double factor = ShrinkFactor(covered / Area(box));
  return {TruncToInt(box.x * factor), TruncToInt(box.y * factor), TruncToInt(box.width * factor),
          TruncToInt(box.height * factor)};
}

// Whether a measure agrees with the template's by more than `threshold`, relative to the area's extent on that axis.
bool Agrees(double found, double expected, int extent, float threshold) {
  constexpr int kSmallExtent = 50;  // A few pixels weigh much in a small area, so it is held to half the threshold.
  const float agreement = 1 - std::abs(expected - found) / extent;
  return agreement > (extent < kSmallExtent ? threshold / 2 : threshold);
}

double ScoreItem(const TemplateItem& item, const cv::Rect& box) {
  constexpr double kNearlyBlank = 0.05;
  const cv::Rect& area = item.rect;
  const bool placed = Agrees(box.x, area.x, area.width, item.positionCompare) &&
                      Agrees(box.y, area.y, area.height, item.positionCompare);
  const bool sized = Agrees(box.width, area.width, area.width, item.sizeCompare) &&
                     Agrees(box.height, area.height, area.height, item.sizeCompare);
  const bool blank = IsEmptyMarker(box) || (placed && Area(box) / Area(area) < kNearlyBlank);

  // A negative weight marks an area that should be blank.
  const double weight = item.positionWeight;
  return 2 * (blank ? std::abs(weight) : weight) + (placed ? weight : 0) + (sized ? item.sizeWeight : 0);
}

// Whether a blob spans the patch one way and covers about half of it.
bool IsBroad(const cv::Rect& blob, cv::Size2f patch) {
  constexpr double kLeastSpan = 0.9;
  constexpr double kLeastShare = 0.3;
  constexpr double kGreatestShare = 0.7;
  const float share = blob.area() / patch.area();
  return (blob.width / patch.width > kLeastSpan || blob.height / patch.height > kLeastSpan) && share > kLeastShare &&
         share < kGreatestShare;
}

bool IsMostlyDark(const cv::Mat& binary) {
  constexpr double kGreatestLightShare = 0.2;
  return static_cast<double>(cv::countNonZero(binary)) / binary.total() < kGreatestLightShare;
}

}  // namespace

std::vector<cv::Rect> FindTicketBlobRects(const cv::Mat& ticket) {
  return FindHalfScaleBlobRects(BlockAdaptiveThresholdMat(ticket));
}

float ScoreTemplateItems(const std::vector<TemplateItem>& items, const std::vector<cv::Rect>& blobs) {
  double score = 0;
  double weights = 0;
  for (const TemplateItem& item : items) {
    score += ScoreItem(item, SummariseItemBlobs(CollectItemBlobs(blobs, item.rect)));
    weights += std::fabs(item.positionWeight) + std::fabs(item.sizeWeight);
  }
  return weights > 0 ? score / weights : 0;
}

bool CheckSameTicketBackground(const cv::Mat& ticket, const cv::Rect& background) {
  constexpr int kMedianSize = 5;
  constexpr double kSmallBlobShare = 0.1;
  const cv::Rect region = ClipRect(background, ticket.size());
  if (region.empty()) return false;
  cv::Mat patch;
  cv::medianBlur(ticket(region), patch, kMedianSize);
  cv::Mat binary = BlockAdaptiveThresholdMat(patch);

  int blocks = 0;
  for (const cv::Rect& blob : SortRectsReadingOrder(FindHalfScaleBlobRects(binary), ReadingOrder::kByRows)) {
    if (static_cast<float>(blob.area()) / region.area() < kSmallBlobShare) continue;
    cv::rectangle(binary, blob.tl(), blob.br(), 0);
    if (IsBroad(blob, region.size()) && IsMostlyDark(binary(blob))) ++blocks;
  }
  return blocks == 1;
}

}  // namespace kcv
