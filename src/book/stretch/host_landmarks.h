// Landmarks that have been in the host's hands: flattening along them, and showing them to the operator.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "book/edge_pair.h"
#include "book/page_side.h"

namespace kcv {

struct HostPage {
  cv::Mat photo;
  PageSide side = PageSide::kLeft;
  EdgeCurves delivered;  // As the library found them.
  EdgeCurves edited;     // What to use in their place, unless its upper edge is empty.
};

// The flat page; empty for an empty photograph. Nothing when the landmarks are too few, or absurd for the photograph.
std::optional<cv::Mat> StretchHostPage(const HostPage& page, bool removeFingers);

// Green lines with yellow dots and red ends, `shift` columns to the right of where the curves say.
void DrawLandmarks(cv::Mat& image, const EdgeCurves& curves, int shift = 0);

// For both pages of a spread, each only if it has an upper edge.
void DrawSpreadLandmarks(cv::Mat& spread, const FacingPages<EdgeCurves>& curves);

}  // namespace kcv
