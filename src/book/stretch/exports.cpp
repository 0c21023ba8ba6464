/*
 * Connects the host's image handles and landmark records to the stretching pipelines and the
 * drawing of curves. Exports that take one image hand a function on pixels to NewImageFrom. The
 * one that takes two images bundles each page's arguments into a request, flattens the left page
 * before the right, and then joins them, returns the single one, or passes a photograph through.
 * In that export the result can be one of the host's own handles instead of a new image.
 */
#include <algorithm>
#include <optional>

#include <kcv/book.h>

#include "book/curve_marks.h"
#include "book/landmarks/record.h"
#include "book/stretch/host_landmarks.h"
#include "book/stretch/pipelines.h"
#include "core/guard.h"

using namespace kcv;

namespace {

// What the host passes for one page.
struct PageRequest {
  KImage* image;
  PageSide side;
  // The curves as delivered. The count in this record alone decides whether the page is to be
  // flattened.
  const LandmarkRecord* first;
  // The edited curves, used in place of the first ones unless their upper edge is empty.
  const LandmarkRecord* second;

  int Count() const { return first == nullptr ? 0 : first->curve0Count; }

  std::optional<cv::Mat> Stretch(bool removeFingers) const {
    // An empty matrix means that no flattening was asked for, which is no failure; a failure is an
    // empty optional.
    if (Count() <= 0) return cv::Mat();
    return StretchHostPage({MatFromHandle(image), side, ReadCurves(first), ReadCurves(second)}, removeFingers);
  }

  // A page under 10 pixels on either side, an empty one included, is answered with the host's own
  // handle.
  KImage* ResultAlone(const cv::Mat& page) const {
    constexpr int kSmallestSide = 10;
    return std::min(page.cols, page.rows) < kSmallestSide ? image : HandleFromMat(page);
  }
};

KImage* StretchRequestedPages(const PageRequest& left, const PageRequest& right, bool removeFingers) {
  const std::optional<cv::Mat> leftPage = left.Stretch(removeFingers);
  // A left page that fails ends the call before any work on the right one, and its unflattened
  // photograph stands for the whole result.
  if (!leftPage) return left.image;
  const std::optional<cv::Mat> rightPage = right.Stretch(removeFingers);
  if (!rightPage) return right.image;

  if (left.Count() > 0 && right.Count() == 0) return left.ResultAlone(*leftPage);
  if (left.Count() == 0 && right.Count() > 0) return right.ResultAlone(*rightPage);
  if (left.Count() > 0 && right.Count() > 0) return HandleFromMat(JoinPages({*leftPage, *rightPage}));
  // With both counts at zero nothing was flattened, and the left photograph goes before the right
  // one.
  const cv::Mat leftPhoto = MatFromHandle(left.image);
  return HandleFromMat(leftPhoto.empty() ? MatFromHandle(right.image) : leftPhoto);
}

}  // namespace

KImage* kcvBookStretch_landamarksStretch_left(KImage* image) { return NewImageFrom(image, StretchLandmarksLeft); }

KImage* kcvBookStretch_landamarksStretch_right(KImage* image) { return NewImageFrom(image, StretchLandmarksRight); }

KImage* kcvBookStretch_landamarksStretch_double(KImage* image) { return NewImageFrom(image, StretchLandmarksDouble); }

KImage* kcvLab_Mat(KImage* image) { return NewImageFrom(image, StretchLandmarksLeft); }

KImage* kcvLab_IplImage(KImage* image) {
  // The clone gives the copy pixels of its own, where returning `pixels` would only share them.
  return NewImageFrom(image, [](const cv::Mat& pixels) { return pixels.clone(); });
}

KImage* kcvBookStretch_landamarksStretch(KImage* leftImage, KImage* rightImage, const LandmarkRecord* leftFirst,
                                         const LandmarkRecord* leftSecond, const LandmarkRecord* rightFirst,
                                         const LandmarkRecord* rightSecond, bool removeFingers) {
  return Guarded<KImage*>(nullptr, [&] {
    return StretchRequestedPages({leftImage, PageSide::kLeft, leftFirst, leftSecond},
                                 {rightImage, PageSide::kRight, rightFirst, rightSecond}, removeFingers);
  });
}

KImage* kcvBookStretch_CurveShow(KImage* image, const LandmarkRecord* record) {
  // The parameter is not const because the marks are drawn straight into the matrix that is then
  // returned.
  return NewImageFrom(image, [&](cv::Mat& photo) {
    DrawLandmarks(photo, ReadCurves(record));
    return photo;
  });
}

KImage* kcvBookStretch_CurveShow_double(KImage* image, const LandmarkRecord* leftRecord,
                                        const LandmarkRecord* rightRecord) {
  return NewImageFrom(image, [&](cv::Mat& spread) {
    DrawSpreadLandmarks(spread, {ReadCurves(leftRecord), ReadCurves(rightRecord)});
    return spread;
  });
}
