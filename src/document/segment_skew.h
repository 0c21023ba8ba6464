// Levels a form or a card by its long straight lines.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "core/opencv_conventions.h"

namespace kcv {

// Lengths are pixels of the half-size copy on which the lines are found.
struct SegmentSkewOptions {
  float angleTolerance = 0.05F;  // Segments whose angles differ by no more run the same way.
  int maxGap = 100;              // From the end of one segment to the start of another that is joined to it.
  int minLength = 0;             // Shorter segments are ignored, after joining.
  float minAngle = 0;            // A skew up to this counts as none.
};

// The commonest angle among the long, near-horizontal ones of `segments` (x1, y1, x2, y2 on the half-size copy).
// Positive when they fall toward the right; 0 when there is none.
float DominantSegmentAngle(const std::vector<cv::Vec4f>& segments, const SegmentSkewOptions& options);

// That angle for the segments of an image. Several images are quicker with one `detector` for all.
float EstimateSkewAngleBySegments(const cv::Mat& image, const SegmentSkewOptions& options,
                                  SegmentDetector detector = {});

// A new image of the same size, turned so that this angle becomes level. Empty for an empty image.
cv::Mat DeskewByLineSegments(const cv::Mat& image, const SegmentSkewOptions& options);

}  // namespace kcv
