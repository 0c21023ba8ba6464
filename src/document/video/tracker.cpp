// Every frame is only compared with the one before it. Documents are looked for once, when the scene has come to rest:
// first by their edges, then by segmenting what those leave unexplained. When it moves again, the scene of the pause
// may become the reference for the next one.
#include "document/video/tracker.h"

#include <algorithm>
#include <chrono>

#include "document/video/edge_stage.h"
#include "document/video/masks.h"
#include "document/video/quad_from_contour.h"
#include "document/video/segmentation_stage.h"
#include "ops/mask.h"

namespace kcv {
namespace {

constexpr int kLongPause = 3;  // Frames. A shorter one may be a hand that hesitates.

// Finds outlines by thresholding edge strength against the frame's own mean: a mean of 20 gives a
// threshold of 30, while a mean of 4 would give 6 and is raised to 10, so that a nearly flat frame
// does not turn faint noise into outlines.
QuadList DocumentsAtStart(const cv::Mat& edges) {
  constexpr double kTimesMeanEdge = 1.5;
  constexpr double kLowestThreshold = 10;
  constexpr int kSpeckSize = 8;
  const double threshold = std::max(kTimesMeanEdge * cv::mean(edges)[0], kLowestThreshold);
  cv::Mat outlines = Dilated(RemoveSmallBlobs(edges > threshold, kSpeckSize));
  ClearCameraStand(outlines);
  return CornersOf(QuadFromContour(outlines));
}

// Corners run clockwise from the top left. A frame of 1000 by 800 gives (250, 200) to (750, 600).
Quad2f CentreRectangle(cv::Size frame) {
  const cv::Point first(frame / 4);
  const cv::Point last(frame * 3 / 4);
  return {first, cv::Point(last.x, first.y), last, cv::Point(first.x, last.y)};
}

// Specks are removed before counting, so scattered noise cannot add up to movement.
bool IsMoving(const cv::Mat& edges, const cv::Mat& previousEdges) {
  constexpr int kEdgeChange = 15;
  constexpr int kSpeckSize = 6;
  constexpr int kMovingPixels = 600;
  return cv::countNonZero(RemoveSmallBlobs(FrameChangeMask(edges, previousEdges, kEdgeChange), kSpeckSize)) >=
         kMovingPixels;
}

void OnStillFrame(VideoTrackerState& state, const cv::Mat& smoothed, const cv::Mat& edges) {
  // The cap keeps the count from growing through an endless pause and still satisfies the long
  // pause test in OnMovingFrame.
  state.stillCount = std::min(state.stillCount + 1, kLongPause);
  // Only the first still frame after a movement is searched; OnMovingFrame sets the count back to
  // 0 and so allows the next search.
  if (state.stillCount != 1) return;
  const bool examined = RunEdgeStage(state, edges);
  if (examined || !state.grabCutQuads.empty()) RunSegmentationStage(state, smoothed, edges);
}

void OnMovingFrame(VideoTrackerState& state) {
  constexpr int kSpeckSize = 20;
  int unexplained = 0;
  if (!state.changeMask.empty()) {
    state.changeMask = RemoveSmallBlobs(state.changeMask, kSpeckSize);
    unexplained = cv::countNonZero(state.changeMask);
  }

  const bool longPause = state.stillCount >= kLongPause;
  const bool noDocuments = state.edgeQuads.empty() && state.grabCutQuads.empty();
  // The reference stays as it is while documents are held. Without any, a long pause replaces it
  // however much change is left unexplained.
  if (noDocuments && (longPause || unexplained < kNegligibleChange)) state.referenceEdges = state.pauseEdges;
  if (longPause) state.backgroundEdges = state.pauseEdges;
  state.stillCount = 0;
}

QuadList QuadsToReport(VideoTrackerState& state) {
  constexpr std::chrono::seconds kStartingTime{5};
  DropQuadsSharingCorners(state.edgeQuads);
  DropQuadsSharingCorners(state.grabCutQuads);
  QuadList quads = state.edgeQuads;
  quads.insert(quads.end(), state.grabCutQuads.begin(), state.grabCutQuads.end());
  if (quads.empty() && Now() - state.initClock < kStartingTime) return state.initialQuads;
  // Clearing is final: once documents were found or the starting time has passed, the initial
  // quads do not return until the tracker is initialised again.
  state.initialQuads.clear();
  return quads;
}

}  // namespace

ScaledImage WorkingFrame(const cv::Mat& frame) {
  constexpr int kWorkingSide = 1000;
  return ScaleFrame(frame, kWorkingSide);
}

void initVideoTracker(VideoTrackerState& state, const cv::Mat& frame) {
  const cv::Mat edges = ColourEdgeMap(SmoothFrame(frame));
  VideoTrackerState fresh;
  fresh.initialised = true;
  fresh.initClock = Now();
  // All four share one pixel buffer, since assigning a cv::Mat copies only its header. Replace a
  // member as a whole, because writing into its pixels would change the others too.
  fresh.referenceEdges = fresh.previousEdges = fresh.pauseEdges = fresh.backgroundEdges = edges;
  fresh.edgeQuads = DocumentsAtStart(edges);
  fresh.initialQuads = fresh.edgeQuads.empty() ? QuadList{CentreRectangle(frame.size())} : fresh.edgeQuads;
  state = std::move(fresh);
}

void endVideoTracker(VideoTrackerState& state) { state = {}; }

QuadList trackVideoRects(VideoTrackerState& state, const cv::Mat& frame) {
  if (!state.initialised || frame.size() != state.previousEdges.size()) {
    initVideoTracker(state, frame);
    return {};
  }

  const cv::Mat smoothed = SmoothFrame(frame);
  const cv::Mat edges = ColourEdgeMap(smoothed);
  const bool moving = IsMoving(edges, state.previousEdges);
  // Must follow IsMoving, which would otherwise compare the frame with itself and never see
  // movement.
  state.previousEdges = edges;
  if (moving) {
    OnMovingFrame(state);
  } else {
    OnStillFrame(state, smoothed, edges);
  }
  return QuadsToReport(state);
}

}  // namespace kcv
