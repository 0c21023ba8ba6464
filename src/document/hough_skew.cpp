// At a width of 640 pixels a line of text is a dense band of edges, which the probabilistic Hough transform, allowed
// to jump the spaces between words, reports as long segments. Their angles are gathered into groups, and the mean of
// the largest group is the skew: finer than the transform's step of one degree, and deaf to stray diagonals.
#include "document/hough_skew.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"

namespace kcv {
namespace {

constexpr int kWorkingWidth = 640;
constexpr double kDegree = CV_PI / 180;

cv::Mat InkEdges(const cv::Mat& gray) {
  constexpr int kNeighbourhood = 3;
  constexpr double kInkContrast = 5;
  constexpr double kWeakEdge = 150;
  constexpr double kStrongEdge = 200;
  cv::Mat ink;
  cv::GaussianBlur(gray, ink, {3, 3}, 0);
  cv::adaptiveThreshold(ink, ink, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, kNeighbourhood, kInkContrast);
  return CannyEdges(ink, kWeakEdge, kStrongEdge);
}

// In radians, of the long segments that are nearer to level than to plumb.
std::vector<float> HorizontalAngles(const cv::Mat& edges) {
  constexpr int kFewestVotes = 100;
  constexpr double kShortestSegment = 200;
  constexpr double kWidestGap = 20;
  std::vector<cv::Vec4i> segments;
  cv::HoughLinesP(edges, segments, 1, kDegree, kFewestVotes, kShortestSegment, kWidestGap);
  std::vector<float> angles;
  for (const cv::Vec4i& ends : segments) {
    const cv::Point step(ends[2] - ends[0], ends[3] - ends[1]);
    if (std::abs(step.x) > std::abs(step.y)) angles.push_back(static_cast<float>(std::atan2(step.y, step.x)));
  }
  return angles;
}

struct SkewAngleGroup {
  float sum = 0;
  int members = 0;

  float Mean() const { return sum / static_cast<float>(members); }
};

// Each angle joins the group with the nearest mean, or opens a new one.
std::vector<SkewAngleGroup> GroupAngles(const std::vector<float>& angles) {
  constexpr double kGroupReach = 0.05;  // Radians.
  std::vector<SkewAngleGroup> groups;
  for (const float angle : angles) {
    const auto distance = [&](const SkewAngleGroup& group) { return std::abs(angle - group.Mean()); };
    const auto nearest = std::ranges::min_element(groups, {}, distance);
    SkewAngleGroup& group =
        nearest == groups.end() || distance(*nearest) > kGroupReach ? groups.emplace_back() : *nearest;
    group.sum += angle;
    ++group.members;
  }
  return groups;
}

}  // namespace

float EstimateSkewAngleByHough(const cv::Mat& page) {
  const cv::Mat edges = InkEdges(AsGray(ScaleWidthTo(page, kWorkingWidth).image));
  const std::vector<SkewAngleGroup> groups = GroupAngles(HorizontalAngles(edges));
  if (groups.empty()) return 0;
  return static_cast<float>(std::ranges::max_element(groups, {}, &SkewAngleGroup::members)->Mean() / kDegree);
}

}  // namespace kcv
