// The document is outlined twice on a small copy with a black border, which closes the outline of a page that runs off
// the picture. The fine outline is the largest well-filled bright region of the block threshold, together with
// neighbours that a fold or a shadow has split off. The coarse one comes from a quarter-size mask in which such gaps
// are closed. The result is the fine outline's rectangle, with each side moved out to the coarse one's where that
// lies clearly further.
#include "document/document_quad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "document/crop.h"
#include "document/search_region.h"
#include "ops/canvas.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

constexpr int kWorkingSide = 640;
constexpr int kBorder = 20;
constexpr double kSmallestShareOfImage = 0.01;
constexpr double kSmallestFill = 0.4;  // Of its own rectangle.
constexpr float kNearlyQuarterTurn = 85;
constexpr int kSmallestExtension = 20;

// A region stops short of the working copy's last row and column.
cv::Rect WorkingArea(const ScaledImage& working, const cv::Rect& region) {
  const cv::Size size = working.image.size();
  return OrWholeImage(ClipRect(working.ToWorking(region), size - cv::Size(1, 1)), size);
}

struct Outline {
  Contour points;
  cv::RotatedRect rect = MinAreaRect(points);
  double area = cv::contourArea(points);

  double RectArea() const { return cv::Size2d(rect.size).area(); }
};

// A large region always belongs to the document; a small one when it is near and clear of the picture's edge.
bool BelongsTo(const Outline& document, const Outline& other, cv::Size image) {
  constexpr int kLargeDivisor = 50;
  constexpr int kSmallDivisor = 400;
  constexpr double kReach = 1.5;  // Beyond the document's end, in its shorter sides.
  constexpr int kFrame = 50;
  const int largeArea = image.area() / kLargeDivisor;
  const int smallArea = image.area() / kSmallDivisor;
  if (other.area > largeArea) return true;

  const auto [shorter, longer] = std::minmax(document.rect.size.width, document.rect.size.height);
  const bool near =
      TruncToInt(Distance(document.rect.center, other.rect.center)) < longer / 2 + kReach * TruncToInt(shorter);
  return other.area > smallArea && near && std::ranges::all_of(Corners(other.rect), [&](cv::Point2f corner) {
           return corner.x > kFrame && corner.x < image.width - kFrame && corner.y > kFrame &&
                  corner.y < image.height - kFrame;
         });
}

Contour MergeNeighbourContours(const std::vector<Outline>& outlines, const Outline& best, cv::Size image) {
  Contour merged = best.points;
  for (const Outline& other : outlines) {
    if (&other != &best && BelongsTo(best, other, image)) {
      merged.insert(merged.end(), other.points.begin(), other.points.end());
    }
  }
  return merged;
}

bool IsRoughlyInColumnsOf(const cv::Rect& box, cv::Point2f point) {
  const int left = box.x - box.width / 2;
  return point.x >= left && point.x <= box.x + 2 * box.width;
}

// The largest well-filled region of `binary` with its neighbours; with `near`, only one in about those columns.
std::optional<Contour> FindQuadCandidate(const cv::Mat& binary, const std::optional<cv::Rect>& near) {
  const int areaFloor = TruncToInt(binary.size().area() * kSmallestShareOfImage);
  std::vector<Outline> outlines;
  for (Contour& contour : FindContours(binary, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE)) {
    outlines.push_back({std::move(contour)});
  }
  const Outline* best = nullptr;
  for (const Outline& outline : outlines) {
    if (TruncToInt(outline.RectArea()) <= areaFloor || outline.area / outline.RectArea() < kSmallestFill) continue;
    if (near && !IsRoughlyInColumnsOf(*near, outline.rect.center)) continue;
    if (best == nullptr || outline.RectArea() > best->RectArea()) best = &outline;
  }
  if (best == nullptr) return std::nullopt;
  return MergeNeighbourContours(outlines, *best, binary.size());
}

bool InMargin(int position, int length, double share) {
  return position < share * length || position > (1 - share) * length;
}

// Closing also bridges to clutter at the picture's edge. There only what was `solid` before stays, and nothing at all
// in the corners.
void ClearMargins(cv::Mat_<std::uint8_t> mask, const cv::Mat_<std::uint8_t>& solid) {
  constexpr double kBand = 0.1;
  constexpr double kCornerDepth = 0.05;
  constexpr double kCornerLength = 0.2;
  for (int y = 0; y < mask.rows; ++y) {
    for (int x = 0; x < mask.cols; ++x) {
      const bool inBand = InMargin(y, mask.rows, kBand) || InMargin(x, mask.cols, kBand);
      const bool inCorner = (InMargin(y, mask.rows, kCornerDepth) && InMargin(x, mask.cols, kCornerLength)) ||
                            (InMargin(x, mask.cols, kCornerDepth) && InMargin(y, mask.rows, kCornerLength));
      if ((inBand && solid(y, x) == 0) || inCorner) mask(y, x) = 0;
    }
  }
}

cv::Mat MakeDocumentMask(const cv::Mat& bordered) {
  constexpr int kReduction = 4;
  const cv::Mat speck = cv::Mat::ones(3, 3, CV_8UC1);
  const cv::Mat gap = cv::Mat::ones(17, 17, CV_8UC1);
  const cv::Mat bright = BlockAdaptiveThresholdMat(Resize(bordered, bordered.size() / kReduction));
  cv::Mat mask;
  cv::morphologyEx(bright, mask, cv::MORPH_OPEN, speck);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, gap);
  cv::Mat solid;
  cv::morphologyEx(bright, solid, cv::MORPH_OPEN, speck, {2, 2}, 1, cv::BORDER_REPLICATE);
  ClearMargins(mask, solid);
  return Resize(mask, bordered.size());
}

// The same rectangle, to within a pixel, described from its next side.
cv::RotatedRect QuarterTurned(const cv::RotatedRect& rect) {
  return {rect.center, cv::Size2f(rect.size.height, TruncToInt(rect.size.width)), rect.angle + 90};
}

// How far one rectangle passes another at both ends of an axis, in whole pixels.
struct Overhang {
  int low;
  int high;
};

Overhang OverhangOf(double centre, double length, double innerCentre, double innerLength) {
  return {TruncToInt((innerCentre - innerLength / 2) - (centre - length / 2)),
          TruncToInt((centre + length / 2) - (innerCentre + innerLength / 2))};
}

void Extend(float& centre, float& length, Overhang overhang) {
  const int low = overhang.low >= kSmallestExtension ? overhang.low : 0;
  const int high = overhang.high >= kSmallestExtension ? overhang.high : 0;
  const int shift = high / 2 - low / 2;
  centre += shift;
  length += low + high;
}

cv::RotatedRect ExtendToCoarse(cv::RotatedRect fine, cv::RotatedRect coarse) {
  // Discounts the sides of a tilted rectangle, by up to an eighth. The angle is on purpose not converted to radians:
  // its true cosine would be near 0 for a page that is almost upright.
  const double discount = std::cos(coarse.angle / 180.0);

  // A page that is almost upright has an angle near 0 or near -90, depending on which way it leans.
  const bool bothSteep = std::abs(fine.angle) > kNearlyQuarterTurn && std::abs(coarse.angle) > kNearlyQuarterTurn;
  const bool turn = bothSteep || std::abs(coarse.angle - fine.angle) > kNearlyQuarterTurn;
  cv::RotatedRect result = turn ? QuarterTurned(fine) : fine;
  if (turn) coarse = QuarterTurned(coarse);
  if (bothSteep) fine = result;

  Extend(result.center.x, result.size.width,
         OverhangOf(coarse.center.x, coarse.size.width * discount, fine.center.x, fine.size.width * discount));
  Extend(result.center.y, result.size.height,
         OverhangOf(coarse.center.y, coarse.size.height * discount, fine.center.y, fine.size.height * discount));
  return result;
}

std::optional<cv::RotatedRect> FindDocumentRect(const cv::Mat& bordered) {
  const std::optional<Contour> fine = FindQuadCandidate(BlockAdaptiveThresholdMat(bordered), std::nullopt);
  if (!fine) return std::nullopt;
  const std::optional<Contour> coarse = FindQuadCandidate(MakeDocumentMask(bordered), cv::boundingRect(*fine));
  return ExtendToCoarse(MinAreaRect(*fine), MinAreaRect(coarse.value_or(*fine)));
}

}  // namespace

std::optional<DocumentQuad> FindDocumentQuad(const cv::Mat& image, const cv::Rect& region) {
  if (image.empty()) return std::nullopt;
  const ScaledImage working = std::max(image.cols, image.rows) > kWorkingSide
                                  ? ScaleLongerSideTo(image, kWorkingSide, cv::INTER_AREA)
                                  : ScaledImage{image};
  const cv::Rect area = WorkingArea(working, ValidRegion(region, image.size()));
  const cv::Mat bordered = MakeBorder(working.image(area), {kBorder, kBorder, kBorder, kBorder}, cv::BORDER_CONSTANT);
  const std::optional<cv::RotatedRect> rect = FindDocumentRect(bordered);
  if (!rect) return std::nullopt;

  const Quad inArea = working.ToSource(Shifted(Corners(*rect), {-kBorder, -kBorder}));
  return DocumentQuad{ClampToImage(Shifted(inArea, working.ToSource(area.tl())), image.size()), rect->angle};
}

cv::Mat CropDocumentQuad(const cv::Mat& image, const cv::Rect& region) {
  const std::optional<DocumentQuad> document = FindDocumentQuad(image, region);
  return document ? CropQuad(image, document->corners) : cv::Mat();
}

}  // namespace kcv
