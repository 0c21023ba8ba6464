// The direction of a left page's outer side, measured in the picture rather than on the outline.
#pragma once

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// A near-vertical line, through a point near the top of the page and one near the bottom.
using SideLine = EdgePair<cv::Point>;

// Rows per column; large but finite for a vertical line.
float Slope(SideLine line);

inline SideLine GutterLine(const EdgeCurves& edges) { return {edges.upper.front(), edges.lower.front()}; }

SideLine MeasureOuterSide(const EdgeCurves& edges, const cv::Mat& image);

// Whether something was found at both points, and the line through them is parallel to the gutter.
bool IsBelievable(SideLine side, const EdgeCurves& edges);

}  // namespace kcv
