// Recognises the regions of a mask that have the shape of a sheet of paper.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"
#include "document/video/quad_lists.h"

namespace kcv {

struct FoundQuad {
  Quad2f corners;
  bool fillsRectangle;  // The region filled its minimum-area rectangle, so that rectangle was taken as it is.
};

// One for each outer contour that is large, right-angled and at most twice as long as wide.
std::vector<FoundQuad> QuadFromContour(const cv::Mat& mask);

QuadList CornersOf(const std::vector<FoundQuad>& found);

// Whether neighbouring edges meet at right angles within 3 degrees. An edge steeper than 10 in 1 counts as plumb, so
// a true rectangle that is tilted by 4 to 5.7 degrees fails.
bool IsRightAngledQuad(const Quad2f& quad);

// A more lenient guess: the minimum-area rectangle of the largest region, if the region fills most of it and it is a
// good part of the mask, whatever the region's own corners and angles.
std::optional<Quad2f> LargestRegionQuad(const cv::Mat& mask);

}  // namespace kcv
