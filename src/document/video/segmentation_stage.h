// The second stage of a pause: finds by their colour the documents whose edges did not give a clean outline.
#pragma once

#include <opencv2/core.hpp>

#include "document/video/state.h"

namespace kcv {

// Works on the changeMask and lostEdgeMask that the edge stage left. Updates grabCutQuads and lostQuads, and drops
// those of edgeQuads that overlap a segmented document.
void RunSegmentationStage(VideoTrackerState& state, const cv::Mat& smoothedFrame, const cv::Mat& edges);

}  // namespace kcv
