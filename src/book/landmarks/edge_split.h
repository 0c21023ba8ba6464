// From the outline of a left page to its upper and lower edge, each running from the gutter to the outer side.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// The outline of the largest blob, counter-clockwise on the screen; nothing when it is too short for a page's.
std::optional<Contour> FindLargestPageContour(const cv::Mat& mask);

// Nothing when the outline has no two edges that pass CheckEdgeCurves.
std::optional<EdgeCurves> SplitContourIntoEdgeCurves(const Contour& outline, cv::Size image);

// The edges of the largest blob.
std::optional<EdgeCurves> ExtractEdgeCurves(const cv::Mat& mask);

// Whether the four ends could be the corners of a page.
bool CheckEdgeCurves(const EdgeCurves& edges);

}  // namespace kcv
