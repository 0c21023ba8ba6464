// Follows documents under a fixed camera from frame to frame.
#pragma once

#include <opencv2/core.hpp>

#include "core/scaled_image.h"
#include "document/video/state.h"

namespace kcv {

// The copy of a camera's frame that the tracker works on, and to which all its sizes and pixel counts refer.
ScaledImage WorkingFrame(const cv::Mat& frame);

// Starts afresh from a working frame.
void initVideoTracker(VideoTrackerState& state, const cv::Mat& frame);

void endVideoTracker(VideoTrackerState& state);

// Takes the next working frame and gives the documents to report. A tracker that is not initialised for frames of this
// size is only initialised, and gives none.
QuadList trackVideoRects(VideoTrackerState& state, const cv::Mat& frame);

}  // namespace kcv
