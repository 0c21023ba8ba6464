// Covers the margin around a page with overlapping rectangles.
#pragma once

#include <cstddef>
#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"
#include "ops/band_fill.h"

namespace kcv {

struct Band {
  cv::Rect area;
  BandKind kind;
};

inline constexpr std::size_t kOutlineSegments = 80;

// The bands in the order of the page's outline, which has at least kOutlineSegments points. Each lies in the picture.
std::vector<Band> BorderBands(const Contour& outline, cv::Size picture);

// Four corner bands that meet in the middle of the page and cover all of the picture.
std::vector<Band> QuadrantBands(const Contour& outline, cv::Size picture);

}  // namespace kcv
