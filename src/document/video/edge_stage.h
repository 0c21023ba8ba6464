// The first stage of a pause: checks the known documents and finds new ones, by comparing edge maps.
#pragma once

#include <opencv2/core.hpp>

#include "document/video/state.h"

namespace kcv {

// Pixels of changeMask that noise and flicker alone may set.
inline constexpr int kNegligibleChange = 800;

// Updates edgeQuads and lostQuads, and leaves pauseEdges, changeMask and lostEdgeMask. False when there was nothing to
// examine: hardly any change, and no document in edgeQuads.
bool RunEdgeStage(VideoTrackerState& state, const cv::Mat& edges);

}  // namespace kcv
