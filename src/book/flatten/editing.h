// What an operator needs to correct an edge: a few points to move, and the curve through them.
#pragma once

#include "core/geometry.h"

namespace kcv {

// The two ends of the curve and at most 24 points between them, closer together where it slopes. It must have points.
Contour PickCurveKeyPoints(const Contour& curve);

// Straight lines through the key points, one point for each column, up to but without the last key point. It stops
// after `limit` points.
Contour InterpolateCurveColumns(const Contour& keyPoints, int limit);

}  // namespace kcv
