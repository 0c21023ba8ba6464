// Covers a finger whose rectangle is known.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

namespace kcv {

// Paints the rectangle in `colour` or, without one, fills it from the `band` rows above and below it. False, and
// changes nothing, unless it lies inside and is at least 4 pixels wide and high.
bool FillFingerRect(cv::Mat& page, const cv::Rect& rect, int band, const std::optional<cv::Scalar>& colour);

}  // namespace kcv
