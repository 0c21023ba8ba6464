// From a scanned page to its answer areas.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "core/opencv_conventions.h"
#include "recognition/omr/sheet.h"

namespace kcv {

// The page in portrait, and level to within a degree. It may still be upside down.
cv::Mat PrepareOmrPage(const cv::Mat& page, SegmentDetector& detector);

// The areas of a prepared page that have a complete marker frame, upright and in reading order. Each has its header
// and at least one more strip.
std::vector<OmrArea> DetectOmrAreas(const cv::Mat& page);

// A copy of the area with its markers outlined, each side in a colour of its own, and the ends of its row lines
// circled.
cv::Mat AnnotatedArea(const OmrArea& area);

}  // namespace kcv
