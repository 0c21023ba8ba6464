// Edge maps are compared rather than pictures, since they hardly change with the light or the camera's exposure. What
// differs from both reference maps has newly come. The known documents are taken out of that change, unless they are
// gone; each sheet-shaped region with content that remains is a new document.
#include "document/video/edge_stage.h"

#include "core/opencv_conventions.h"
#include "document/video/masks.h"
#include "document/video/quad_from_contour.h"
#include "document/video/quad_masks.h"
#include "ops/mask.h"

namespace kcv {
namespace {

constexpr int kSpeckSize = 10;
constexpr int kOutlineThickness = 10;  // Covers the blurred border of a sheet.
constexpr int kContentPixels = 800;    // The edges of about one word.

cv::Mat ChangeSinceReferences(const VideoTrackerState& state, const cv::Mat& edges) {
  return RemoveSmallBlobs(FrameChangeMask(edges, state.referenceEdges, kWeakEdge) &
                              FrameChangeMask(edges, state.backgroundEdges, kWeakEdge),
                          kSpeckSize);
}

cv::Mat VanishedEdges(const cv::Mat& before, const cv::Mat& now) {
  constexpr int kSlack = 5;  // Two pixels each way.
  return RemoveSmallBlobs((before > kStrongEdge) & ~Dilated(now > kStrongEdge, cv::MORPH_RECT, {kSlack, kSlack}),
                          kSpeckSize);
}

// Leaves out the change where an edge has only gone.
cv::Mat ChangeAtPresentEdges(const cv::Mat& change, const cv::Mat& edges) {
  constexpr int kFragmentSize = 8;
  cv::Mat present = RemoveSmallBlobs(change & Dilated(edges > kWeakEdge), kFragmentSize);
  ClearCameraStand(present);
  return present;
}

// Whether the strong edges along its outline still form one sheet of about its size.
bool IsConfirmed(const Quad2f& document, const cv::Mat& strongEdges) {
  constexpr double kLeastAreaRatio = 0.8;
  constexpr double kMostAreaRatio = 1.2;
  cv::Mat outline = cv::Mat::zeros(strongEdges.size(), CV_8UC1);
  DrawQuadOutline(outline, document, 255, kOutlineThickness);
  const std::vector<FoundQuad> found = QuadFromContour(outline & strongEdges);
  if (found.size() != 1) return false;

  const auto area = [](const Quad2f& quad) { return Distance(quad[0], quad[1]) * Distance(quad[1], quad[2]); };
  const double ratio = area(found[0].corners) / area(document);
  return ratio >= kLeastAreaRatio && ratio <= kMostAreaRatio;
}

// A document whose outline is hidden, as by a hand, stays for as long as its content does.
void CheckKnownDocuments(VideoTrackerState& state, const cv::Mat& edges, cv::Mat& change) {
  const cv::Mat strongEdges = Dilated(edges > kStrongEdge);
  MoveLostQuads(state.edgeQuads, state.lostQuads, [&](const Quad2f& document) {
    return !IsConfirmed(document, strongEdges) && HasLostItsContent(document, state.lostEdgeMask, kContentPixels);
  });
  for (auto document = state.edgeQuads.rbegin(); document != state.edgeQuads.rend(); ++document) {
    ClearQuadWithAttached(change, *document);
  }
}

// Parts a document from whatever runs along the frame's bottom edge.
void CutOffBottomEdge(cv::Mat& change) {
  constexpr int kThickness = 5;
  const int row = change.rows - 4;
  DrawLine(change, {0, row}, {change.cols - 1, row}, 0, kThickness);
}

// Takes the new documents out of the change, so that segmentation need not look at them. One whose corners are a guess
// goes only if it is alone and explains nearly all of the change.
void ClearExplainedChange(cv::Mat& change, const std::vector<FoundQuad>& found) {
  constexpr int kThickness = 20;
  constexpr double kUnexplainedShare = 0.05;
  for (const FoundQuad& quad : found) {
    if (quad.fillsRectangle) {
      FillQuadWithOutline(change, quad.corners, 0, kThickness);
      ClearRegionAtCorner(change, quad.corners);
    } else if (found.size() == 1) {
      cv::Mat rest = change.clone();
      FillQuadWithOutline(rest, quad.corners, 0, kThickness);
      if (cv::countNonZero(rest) < kUnexplainedShare * cv::countNonZero(change)) change = rest;
    }
  }
}

void AddNewDocuments(VideoTrackerState& state, const cv::Mat& edges, cv::Mat& change) {
  CutOffBottomEdge(change);
  std::vector<FoundQuad> found = QuadFromContour(change);
  change &= ~Dilated(state.referenceEdges > kWeakEdge);
  if (found.empty()) return;

  const cv::Mat content = ContentMask(edges);
  std::erase_if(
      found, [&](const FoundQuad& quad) { return IsBlank(quad.corners, content, kOutlineThickness, kContentPixels); });
  ClearExplainedChange(change, found);

  QuadList added = CornersOf(found);
  DropIntersectingQuads(added);
  DropQuadsOverlappingOthers(state.edgeQuads, added);
  state.edgeQuads.insert(state.edgeQuads.end(), added.begin(), added.end());
}

}  // namespace

bool RunEdgeStage(VideoTrackerState& state, const cv::Mat& edges) {
  constexpr int kTooLittleForDocument = 500;
  state.changeMask = ChangeSinceReferences(state, edges);
  state.lostEdgeMask = VanishedEdges(state.backgroundEdges, edges);
  state.pauseEdges = edges;
  if (cv::countNonZero(state.changeMask) <= kNegligibleChange && state.edgeQuads.empty()) return false;

  cv::Mat change = ChangeAtPresentEdges(state.changeMask, edges);
  CheckKnownDocuments(state, edges, change);
  if (cv::countNonZero(change) > kTooLittleForDocument) AddNewDocuments(state, edges, change);
  state.changeMask = change;
  return true;
}

}  // namespace kcv
