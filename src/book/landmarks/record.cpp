/*
 * Copies point lists between the fixed arrays of a record and contours of any length. Curves and
 * key points share one reading and one writing helper, which take each array as a span, so that
 * its real size sets the limit. The upper edge uses the fields numbered 0 and the lower those
 * numbered 1. The nearness test works on curves already read.
 */
#include "book/landmarks/record.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "core/records.h"

namespace kcv {
namespace {

// The host fills the same bytes, so a change that moves these fields or alters the total size must
// stop the build.
static_assert(sizeof(LandmarkRecord) == 80496 && offsetof(LandmarkRecord, keys0) == 80000 &&
              offsetof(LandmarkRecord, curve0Count) == 80480 && offsetof(LandmarkRecord, curve1Count) == 80488);

Contour ReadPoints(std::span<const KPoint> slots, int count) {
  const auto limited = [](int coordinate) { return std::clamp(coordinate, -kFarthestCoordinate, kFarthestCoordinate); };
  Contour points;
  // `first` requires a count within the span: -3 therefore reads nothing, and a count above the
  // capacity reads just the slots there are.
  for (const KPoint point : slots.first(std::clamp(count, 0, static_cast<int>(slots.size())))) {
    points.emplace_back(limited(point.x), limited(point.y));
  }
  return points;
}

// Returns the number of points stored.
int WritePoints(std::span<KPoint> slots, const Contour& points) {
  // Surplus points are dropped from the end of the list. Slots past the returned count keep their
  // old contents.
  const std::size_t count = std::min(points.size(), slots.size());
  std::ranges::transform(std::span(points).first(count), slots.begin(), ToKPoint);
  return static_cast<int>(count);
}

}  // namespace

EdgeCurves ReadCurves(const LandmarkRecord* record) {
  if (record == nullptr) return {};
  return {ReadPoints(record->curve0, record->curve0Count), ReadPoints(record->curve1, record->curve1Count)};
}

EdgeCurves ReadKeyPoints(const LandmarkRecord* record) {
  if (record == nullptr) return {};
  return {ReadPoints(record->keys0, record->keys0Count), ReadPoints(record->keys1, record->keys1Count)};
}

void WriteCurves(LandmarkRecord& record, const EdgeCurves& curves) {
  record.curve0Count = WritePoints(record.curve0, curves.upper);
  record.curve1Count = WritePoints(record.curve1, curves.lower);
}

void WriteKeyPoints(LandmarkRecord& record, const EdgeCurves& keyPoints) {
  record.keys0Count = WritePoints(record.keys0, keyPoints.upper);
  record.keys1Count = WritePoints(record.keys1, keyPoints.lower);
}

bool LiesNearPicture(const EdgeCurves& curves, cv::Size picture) {
  // For a picture of 1000 by 800, columns from -500 to 1499 and rows from -400 to 1199 pass. An
  // empty curve passes too.
  const cv::Rect2d surroundings(-0.5 * picture.width, -0.5 * picture.height, 2.0 * picture.width, 2.0 * picture.height);
  const auto isNear = [&](cv::Point point) { return surroundings.contains(point); };
  return std::ranges::all_of(curves.upper, isNear) && std::ranges::all_of(curves.lower, isNear);
}

}  // namespace kcv
