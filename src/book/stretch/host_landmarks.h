// Flattening along landmarks that have been in the host's hands.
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

}  // namespace kcv
