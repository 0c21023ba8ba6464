// grabCut is slow, so it sees only a crop around the unexplained change, from a small copy of the frame. The tightest
// rectangle around that change is its probable foreground, and all else its background.
#include "document/video/segmentation_stage.h"

#include <algorithm>
#include <optional>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/scaled_image.h"
#include "document/video/masks.h"
#include "document/video/quad_from_contour.h"
#include "document/video/quad_masks.h"
#include "document/video/quadrants.h"

namespace kcv {
namespace {

constexpr int kSmallSide = 500;
constexpr int kTooFewPixels = 400;
constexpr int kOutlineThickness = 10;

// What is segmented, in the coordinates of the small frame.
struct Scene {
  ScaledImage small;
  cv::Mat change;
  cv::Rect box;   // Around the change.
  cv::Rect crop;  // The box and some background around it.
};

// The number of set pixels that the mask would have at another size.
double CountAtSize(const cv::Mat& mask, cv::Size size) {
  return static_cast<double>(cv::countNonZero(mask)) * size.area() / mask.size().area();
}

// Without what lies along the frame's edges.
cv::Mat SmallChangeMask(const cv::Mat& changeMask, cv::Size size) {
  constexpr int kSpeckSize = 5;
  cv::Mat change = Resize(changeMask, size);
  cv::rectangle(change, cv::Point(3, 0), cv::Point(size.width - 1, size.height - 4), 0, kOutlineThickness);
  return RemoveSmallBlobs(change, kSpeckSize);
}

// From the first to the last changed pixel, kept off the frame's edges; nothing when too narrow for a document.
std::optional<cv::Rect> SegmentationBox(const cv::Mat& change) {
  constexpr int kTooNarrow = 50;
  constexpr int kInset = 15;
  const cv::Rect bounds = cv::boundingRect(change);
  const cv::Rect box(bounds.tl(), bounds.size() - cv::Size(1, 1));
  if (box.width <= kTooNarrow || box.height <= kTooNarrow) return std::nullopt;
  return box & RectFromEdges(kInset, kInset, change.cols - kInset, change.rows - kInset);
}

cv::Rect CropAround(const cv::Rect& box, cv::Size frame) {
  constexpr int kMargin = 30;
  return ClipRect(RectFromEdges(box.x - kMargin, box.y - kMargin, box.br().x + kMargin, box.br().y + kMargin),
                  frame - cv::Size(1, 1));
}

// Each corner times `scale`, from `origin`, truncated.
Quad2f PixelsAt(Quad2f quad, double scale, cv::Point origin) {
  for (cv::Point2f& corner : quad) corner = TruncToPoint(cv::Point2d(corner) * scale - cv::Point2d(origin));
  return quad;
}

bool LiesStrictlyInside(const Quad2f& quad, const cv::Rect& box) {
  return std::ranges::all_of(quad, [&](cv::Point2f corner) {
    return corner.x > box.x && corner.x < box.br().x && corner.y > box.y && corner.y < box.br().y;
  });
}

// The classes that grabCut starts from. Known documents within the box are sure foreground.
cv::Mat InitialClasses(const Scene& scene, const QuadList& knownDocuments) {
  constexpr std::size_t kTooFewPoints = 10;
  cv::Mat classes(scene.crop.size(), CV_8UC1, cv::Scalar(cv::GC_BGD));
  const auto mark = [&](const Quad2f& quad, double scale, cv::GrabCutClasses kind) {
    FillQuadWithOutline(classes, PixelsAt(quad, scale, scene.crop.tl()), kind, kOutlineThickness);
  };

  std::vector<cv::Point> changed;
  cv::findNonZero(scene.change, changed);
  if (changed.size() > kTooFewPoints) mark(Corners(MinAreaRect(changed)), 1, cv::GC_PR_FGD);
  for (const Quad2f& document : knownDocuments) {
    const double scale = scene.small.scale;
    if (LiesStrictlyInside(PixelsAt(document, scale, {}), scene.box)) mark(document, scale, cv::GC_FGD);
  }
  return classes;
}

// The sheets in the foreground of the crop, in the coordinates of the working frame. While they leave much of the
// change unexplained, the largest region is taken for one too, and for the return of whatever was lost.
QuadList DocumentsInForeground(const cv::Mat& foreground, const Scene& scene, QuadList& lostQuads) {
  constexpr int kExplainedUpTo = 500;
  const cv::Point2f origin = scene.crop.tl();
  QuadList found = CornersOf(QuadFromContour(foreground));
  cv::Mat unexplained = scene.change.clone();
  for (const Quad2f& quad : found) ClearQuadWithAttached(unexplained, Shifted(quad, origin));

  if (cv::countNonZero(unexplained) > kExplainedUpTo) {
    if (const std::optional<Quad2f> largest = LargestRegionQuad(foreground)) {
      found.push_back(*largest);
      lostQuads.clear();
    }
  }
  for (Quad2f& quad : found) {
    for (cv::Point2f& corner : quad) corner = (corner + origin) / scene.small.scale;
  }
  return found;
}

QuadList SegmentChange(VideoTrackerState& state, const ScaledImage& small) {
  const cv::Mat change = SmallChangeMask(state.changeMask, small.image.size());
  const std::optional<cv::Rect> box = SegmentationBox(change);
  if (!box) return {};

  const Scene scene{small, change, *box, CropAround(*box, change.size())};
  const cv::Mat foreground = SegmentForeground(AsColour(small.image(scene.crop)),
                                               InitialClasses(scene, state.edgeQuads), scene.box - scene.crop.tl());
  if (CountAtSize(foreground, state.changeMask.size()) <= kTooFewPixels) return {};
  return DocumentsInForeground(foreground, scene, state.lostQuads);
}

void AddNewDocuments(QuadList& tracked, QuadList found, const cv::Mat& edges) {
  constexpr double kOutlineShare = 0.1;  // Both by the length of the shorter side.
  constexpr double kContentRows = 10;
  DropQuadsOverlappingOthers(tracked, found);
  if (found.empty()) return;

  const cv::Mat content = ContentMask(edges);
  for (const Quad2f& quad : found) {
    const std::array<double, 4> sides = SideLengths(OnPixels(quad));
    const double shorter = std::min(sides[0], sides[1]);
    if (!IsBlank(quad, content, TruncToInt(kOutlineShare * shorter), kContentRows * shorter)) tracked.push_back(quad);
  }
}

}  // namespace

void RunSegmentationStage(VideoTrackerState& state, const cv::Mat& smoothedFrame, const cv::Mat& edges) {
  constexpr int kMostLostPixels = 500;
  MoveLostQuads(state.grabCutQuads, state.lostQuads, [&](const Quad2f& document) {
    return HasLostItsContent(document, state.lostEdgeMask, kMostLostPixels);
  });

  const ScaledImage small = ScaleFrame(smoothedFrame, kSmallSide);
  if (CountAtSize(state.changeMask, small.image.size()) > kTooFewPixels) {
    AddNewDocuments(state.grabCutQuads, SegmentChange(state, small), edges);
  } else if (state.edgeQuads.empty()) {
    state.grabCutQuads.clear();
  }
  DropQuadsOverlappingOthers(state.grabCutQuads, state.edgeQuads);
}

}  // namespace kcv
