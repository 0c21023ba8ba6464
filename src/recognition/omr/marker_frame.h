// The frame of small solid timing marks around an answer area. All rectangles are in pixels of the area.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

using Markers = std::vector<cv::Rect>;

// Rows run from left to right, and columns from top to bottom.
struct MarkerFrame {
  Markers top;
  Markers bottom;
  Markers left;
  Markers right;
};

// Every solid block of about a marker's size, which includes filled bubbles.
Markers FindOmrMarkers(const cv::Mat& area);

// The outermost markers as a complete frame: opposite sides have the same number of markers, and at least two.
std::optional<MarkerFrame> GroupOmrMarkers(const Markers& markers);

// Turns the area and its frame by 180 degrees if they lie upside down, and says whether they did.
bool OrientOmrArea(cv::Mat& area, MarkerFrame& frame);

}  // namespace kcv
