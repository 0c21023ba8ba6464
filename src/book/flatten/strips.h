// Stretches the part of a photo between two curves into a rectangle.
#pragma once

#include <opencv2/core.hpp>

#include "book/flatten/curve_family.h"
#include "book/flatten/layout.h"

namespace kcv {

// A new picture with one column for each point of the curves, and as high as they are apart at their first points plus
// a row for each inner curve. A photo of more than 1.5 million pixels gets further columns beside the gutter, which is
// at the right for PageLayout::kMirrored and at the left otherwise.
cv::Mat StretchBetweenCurves(const cv::Mat& photo, CurveFamily family, PageLayout layout);

}  // namespace kcv
