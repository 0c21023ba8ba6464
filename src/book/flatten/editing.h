// What an operator needs to correct an edge: a few points to move, the curve through them, and a view of it.
#pragma once

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// The two ends of the curve and at most 24 points between them, closer together where it slopes. It must have points.
Contour PickCurveKeyPoints(const Contour& curve);

// Straight lines through the key points, one point for each column, up to but without the last key point. It stops
// after `limit` points.
Contour InterpolateCurveColumns(const Contour& keyPoints, int limit);

// Green dots along both curves, and a red disc at each end.
void MarkCurves(cv::Mat& image, const EdgeCurves& curves);

}  // namespace kcv
