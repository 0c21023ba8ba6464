// What the tracker knows between frames.
#pragma once

#include <functional>

#include <opencv2/core.hpp>

#include "document/video/quad_lists.h"
#include "platform/clock.h"

namespace kcv {

// All in the coordinates of the working frame. The images may share pixels, so they are replaced and never written to.
// A pause is a run of frames in which nothing moves.
struct VideoTrackerState {
  bool initialised = false;

  QuadList edgeQuads;     // Documents found by their edges.
  QuadList grabCutQuads;  // Documents found by segmentation.
  QuadList lostQuads;     // The latest few that were dropped because their content changed.
  QuadList initialQuads;  // Reported at the start, for as long as nothing is found.
  Instant initClock;

  // Edge maps.
  cv::Mat referenceEdges;   // Of the scene before the present documents came.
  cv::Mat previousEdges;    // Of the previous frame.
  cv::Mat pauseEdges;       // Of the first frame of the latest pause.
  cv::Mat backgroundEdges;  // Of the last long pause that has ended.
  int stillCount = 0;       // Frames of the present pause, counted until it is a long one.

  // Left by the edge stage; empty until the first pause.
  cv::Mat changeMask;    // What has changed and is not explained by a document.
  cv::Mat lostEdgeMask;  // Strong edges of the background that have vanished.
};

// Moves the documents for which `isLost` holds out of `tracked` into `lostQuads`. Asks from the last to the first.
void MoveLostQuads(QuadList& tracked, QuadList& lostQuads, const std::function<bool(const Quad2f&)>& isLost);

}  // namespace kcv
