// The outline of a page that is lighter than its surroundings, and the parts of it that are its two long edges.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// Every boundary point of the largest light region; nothing when there is none.
std::optional<Contour> FindPageOutline(const cv::Mat& photo);

// How a corner's nearness to the origin is measured: by the product or by the sum of x² + 1 and y² + 1.
enum class CornerMeasure { kProduct, kSum };

// The corners of the outline's minimum-area rectangle, clockwise from the one nearest the origin: for an upright page
// top-left, top-right, bottom-right, bottom-left.
Quad2f OrderedCorners(const Contour& outline, CornerMeasure measure);

// The two edges, one point for each column from left to right. Nothing when either spans fewer than 10 columns.
std::optional<EdgeCurves> SplitPageContour(Contour outline, Quad2f corners);

// The three steps above. Nothing unless both edges have a point for every tenth column of the photo.
std::optional<EdgeCurves> FindRawEdges(const cv::Mat& photo, CornerMeasure measure);

}  // namespace kcv
