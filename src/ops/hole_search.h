// Finds the holes of a filing punch on a page that is at most 1000 pixels wide.
#pragma once

#include <cstddef>
#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

enum class HoleShape { kRound, kRectangular };

struct HoleCandidate {
  std::size_t outlineLength = 0;
  cv::Point2f centre;
  float sizeX = 0;  // The radius of a round hole, the width of a rectangular one.
  float sizeY = 0;  // The radius, or the height.
  float area = 0;
};

using Holes = std::vector<HoleCandidate>;

// The outlines of the dark blobs that are thicker than strokes of text.
std::vector<Contour> FindHoleContours(const cv::Mat& page);

// The well-shaped blobs near the page's edges, and the less well-shaped ones of like size that are in line with them.
Holes FilterHoleCandidates(const std::vector<Contour>& contours, HoleShape shape, cv::Size page);

}  // namespace kcv
