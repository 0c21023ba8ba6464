// Cutting a ticket out of its photograph.
#pragma once

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// Where a ticket lies in the photograph.
struct TicketPlacement {
  float angle = 0;     // Of the cut-out's rows, clockwise, from -90 to 90.
  Quad corners;        // In the order of Corners().
  float coverage = 0;  // The share of the photograph's area.
};

struct ExtractedTicket {
  cv::Mat image;  // Level, and at least as wide as high.
  TicketPlacement placement;
};

// Needs a nearly black background, since a gray one stands out from the black margin as a ticket does. When it finds
// no ticket, the photograph itself stands for it, with a placement of zeros.
ExtractedTicket ExtractTicket(const cv::Mat& photo);

}  // namespace kcv
