// Cutting an answer area into upright horizontal strips along its marker frame.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "recognition/omr/marker_frame.h"

namespace kcv {

// A boundary between strips, by its ends on the left and right borders of the frame.
struct RowLine {
  cv::Point left;
  cv::Point right;
};

// For a complete frame: one line under the top row, and one for each pair of side markers.
std::vector<RowLine> ComputeOmrRowLines(const MarkerFrame& frame);

// The strip between each line and the next, the header first. One that cannot be cut out is empty.
std::vector<cv::Mat> RectifyOmrStrips(const std::vector<RowLine>& lines, const cv::Mat& area);

}  // namespace kcv
