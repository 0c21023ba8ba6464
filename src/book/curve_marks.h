// Showing a page's edges to the operator, drawn into the photograph.
#pragma once

#include <opencv2/core.hpp>

#include "book/edge_pair.h"
#include "book/page_side.h"

namespace kcv {

// For curves with a point in each column: green dots along both, and a red disc at each end.
void MarkCurves(cv::Mat& image, const EdgeCurves& curves);

// For a few landmarks: green lines with yellow dots and red ends, `shift` columns to the right of where the curves say.
void DrawLandmarks(cv::Mat& image, const EdgeCurves& curves, int shift = 0);

// For both pages of a spread, each only if it has an upper edge.
void DrawSpreadLandmarks(cv::Mat& spread, const FacingPages<EdgeCurves>& curves);

}  // namespace kcv
