// The line-segment detector runs on a half-size copy. Segments that lie along one another are joined, the short ones
// (letters, mostly) are dropped, and the angle on which most of the others agree is the skew.
//
// A page of small print has many thousands of segments. Joining never moves a segment's start, so the starts are filed
// in a grid once, and each segment looks for partners only in the cells around its end.
#include "document/segment_skew.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "core/geometry.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "ops/rotation.h"

namespace kcv {
namespace {

constexpr float kWorkingScale = 0.5F;
constexpr float kSteepestHorizontal = 45;

// Angles and lengths are measured between whole pixels.
float AngleBetween(cv::Point2f from, cv::Point2f to) {
  const cv::Point2f step = TruncToPoint(to) - TruncToPoint(from);
  return step.x == 0 ? 90 : static_cast<float>(std::atan(double{step.y / step.x}) * 180 / CV_PI);
}

int LengthBetween(cv::Point2f from, cv::Point2f to) {
  return TruncToInt(Distance(TruncToPoint(from), TruncToPoint(to)));
}

struct Segment {
  cv::Point2f start;
  cv::Point2f end;
  float angle = AngleBetween(start, end);
  bool absorbed = false;
};

Segment LeftToRight(const cv::Vec4f& ends) {
  const cv::Point2f first(ends[0], ends[1]);
  const cv::Point2f second(ends[2], ends[3]);
  return second.x < first.x ? Segment{second, first} : Segment{first, second};
}

bool SpansColumnsOf(const Segment& outer, const Segment& inner) {
  return outer.start.x <= inner.start.x && outer.end.x >= inner.end.x;
}

class SegmentJoiner {
 public:
  SegmentJoiner(const std::vector<cv::Vec4f>& segments, const SegmentSkewOptions& options) : options_(options) {
    for (const cv::Vec4f& ends : segments) {
      const Segment segment = LeftToRight(ends);
      startsByCell_[CellOf(segment.start)].push_back(segments_.size());
      segments_.push_back(segment);
    }
  }

  // Each segment in turn absorbs, in their order, those that continue its first direction.
  std::vector<Segment> Join() && {
    for (Segment& segment : segments_) {
      if (segment.absorbed) continue;
      const float direction = segment.angle;
      std::size_t from = 0;
      while (const std::optional<std::size_t> partner = FirstPartner(segment, direction, from)) {
        segments_[*partner].absorbed = true;
        segment = {segment.start, segments_[*partner].end};
        from = *partner + 1;
      }
    }
    std::erase_if(segments_, [](const Segment& segment) { return segment.absorbed; });
    return std::move(segments_);
  }

 private:
  using Cell = std::pair<int, int>;

  // Points within the largest gap of each other lie in the same cell or in neighbouring ones.
  Cell CellOf(cv::Point2f point) const {
    const cv::Point cell = TruncToPoint(cv::Point2d(TruncToPoint(point)) / std::max(options_.maxGap, 1));
    return {cell.x, cell.y};
  }

  bool Continues(const Segment& segment, float direction, const Segment& other) const {
    return std::abs(other.angle - direction) <= options_.angleTolerance &&
           (SpansColumnsOf(segment, other) || SpansColumnsOf(other, segment)) && !other.absorbed &&
           &other != &segment && LengthBetween(segment.end, other.start) <= options_.maxGap &&
           std::abs(AngleBetween(segment.start, other.end) - direction) < options_.angleTolerance;
  }

  // The lowest index, not below `from`, of a segment that continues `segment`.
  std::optional<std::size_t> FirstPartner(const Segment& segment, float direction, std::size_t from) const {
    const auto [column, row] = CellOf(segment.end);
    const auto qualifies = [&](std::size_t index) {
      return index >= from && Continues(segment, direction, segments_[index]);
    };
    std::optional<std::size_t> first;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const auto cell = startsByCell_.find({column + dx, row + dy});
        if (cell == startsByCell_.end()) continue;
        const auto found = std::ranges::find_if(cell->second, qualifies);
        if (found != cell->second.end()) first = std::min(*found, first.value_or(*found));
      }
    }
    return first;
  }

  SegmentSkewOptions options_;
  std::vector<Segment> segments_;
  std::map<Cell, std::vector<std::size_t>> startsByCell_;
};

// Measured at full size, where whole pixels are finer.
std::vector<float> LongHorizontalAngles(const std::vector<Segment>& segments, int minLength) {
  std::vector<float> angles;
  for (const Segment& segment : segments) {
    if (LengthBetween(segment.start, segment.end) < minLength) continue;
    const float angle = AngleBetween(segment.start / kWorkingScale, segment.end / kWorkingScale);
    if (std::abs(angle) <= kSteepestHorizontal) angles.push_back(angle);
  }
  return angles;
}

struct AngleGroup {
  float angle = 0;
  int count = 0;
};

// The group's angle lies halfway between its founder and its latest member.
AngleGroup GroupAround(const std::vector<float>& angles, std::size_t founder, float tolerance) {
  AngleGroup group{angles[founder], 1};
  for (std::size_t other = 0; other < angles.size(); ++other) {
    if (other != founder && std::abs(angles[other] - group.angle) <= tolerance) {
      group = {(angles[other] + angles[founder]) / 2, group.count + 1};
    }
  }
  return group;
}

}  // namespace

float DominantSegmentAngle(const std::vector<cv::Vec4f>& segments, const SegmentSkewOptions& options) {
  const std::vector<float> angles = LongHorizontalAngles(SegmentJoiner(segments, options).Join(), options.minLength);
  AngleGroup largest;
  for (std::size_t founder = 0; founder < angles.size(); ++founder) {
    const AngleGroup group = GroupAround(angles, founder, options.angleTolerance);
    if (group.count > largest.count) largest = group;
  }
  return std::abs(largest.angle) <= options.minAngle ? 0 : largest.angle;
}

float EstimateSkewAngleBySegments(const cv::Mat& image, const SegmentSkewOptions& options, SegmentDetector detector) {
  if (image.empty()) return 0;
  const cv::Mat gray = AsGray(ScaleBy(image, kWorkingScale).image);
  return DominantSegmentAngle(detector.Detect(gray), options);
}

cv::Mat DeskewByLineSegments(const cv::Mat& image, const SegmentSkewOptions& options) {
  const float skew = EstimateSkewAngleBySegments(image, options);  // Frees the detector's memory before the turn.
  return RotateKeepSize(image, skew);
}

}  // namespace kcv
