/*
 * Lets a host flatten a book photo in one call, or in steps that an operator can correct. In
 * steps, the landmark record carries the state: detection writes key points and full curves into
 * it, the curves are recomputed from the key points after these are moved, and stretching or
 * drawing reads the curves only. So moved key points have no effect on the stretch until the edges
 * are calculated again.
 */
#include <iterator>
#include <optional>

#include <kcv/book.h>

#include "book/curve_marks.h"
#include "book/flatten/automatic.h"
#include "book/flatten/curve.h"
#include "book/flatten/detection.h"
#include "book/flatten/editing.h"
#include "book/flatten/glass_plate.h"
#include "book/flatten/strips.h"
#include "book/landmarks/record.h"
#include "core/guard.h"

using namespace kcv;

namespace {

// Nothing for a code that names no layout.
std::optional<PageLayout> ToLayout(int code) {
  // The codes have a gap, so each layout is compared in turn: 2 lies between kMirrored and kSpread
  // and names none.
  for (const PageLayout layout : {PageLayout::kAsPhotographed, PageLayout::kMirrored, PageLayout::kSpread}) {
    if (code == static_cast<int>(layout)) return layout;
  }
  return std::nullopt;
}

// The layout that `code` names; only a code that names none has the photo judged.
PageLayout GivenOrJudgedLayout(int code, const cv::Mat& photo) {
  if (const std::optional<PageLayout> given = ToLayout(code)) return *given;
  return JudgePageLayout(photo);
}

}  // namespace

int kcvBookStretch_JudgeAndSplit(KImage* image, int layout) {
  // Any other code goes back unchanged, even one that names no layout.
  if (layout != kUndecidedLayout) return layout;
  return WithImage(image, layout, [](const cv::Mat& photo) { return static_cast<int>(JudgePageLayout(photo)); });
}

KImage* kcvFlatteningResult(KImage* image, int /*mode*/, int layout, bool /*option1*/, bool /*option2*/) {
  return NewImageFrom(
      image, [&](const cv::Mat& photo) { return FlattenBookImage(photo, GivenOrJudgedLayout(layout, photo)); });
}

bool kcvBookStretch_EnsureCurve(KImage* image, LandmarkRecord* record, int layout, bool /*option*/) {
  return record != nullptr && WithImage(image, false, [&](const cv::Mat& photo) {
           const std::optional<PageLayout> known = ToLayout(kcvBookStretch_JudgeAndSplit(image, layout));
           // A code that names no layout, such as 2, is searched as a right page here, whereas
           // kcvFlatteningResult has the photo judged for it.
           const std::optional<EdgeCurves> curves =
               DetectPageCurves(photo, known.value_or(PageLayout::kAsPhotographed));
           if (!curves) return false;
           // The record is written only once both edges are found, so a failed search leaves its
           // earlier points in place.
           WriteKeyPoints(*record, {PickCurveKeyPoints(curves->upper), PickCurveKeyPoints(curves->lower)});
           WriteCurves(*record, *curves);
           return true;
         });
}

bool kcvBookStretch_CalculateEdge(LandmarkRecord* record) {
  return record != nullptr && Guarded(false, [&] {
           // The size of curve0 limits both curves; columns beyond it are cut off at the right.
           const auto capacity = static_cast<int>(std::size(record->curve0));
           const auto [upper, lower] = ReadKeyPoints(record);
           WriteCurves(*record, {InterpolateCurveColumns(upper, capacity), InterpolateCurveColumns(lower, capacity)});
           return true;
         });
}

KImage* kcvBookStretch_Stretch(KImage* image, const LandmarkRecord* record, int /*layout*/) {
  return NewImageFrom(image, [&](const cv::Mat& photo) {
    const EdgeCurves edges = ReadCurves(record);
    // Interpolating the family reads the first and last point of each edge, so an empty one must
    // be turned away before.
    if (FewerPoints(edges) == 0 || !LiesNearPicture(edges, photo.size())) return cv::Mat();
    return StretchBetweenCurves(photo, InterpolateCurveFamily(edges), JudgePageLayout(photo));
  });
}

KImage* kcvBookStretch_ShowCurve(KImage* image, const LandmarkRecord* record) {
  return NewImageFrom(image, [&](cv::Mat& photo) {
    MarkCurves(photo, ReadCurves(record));
    return photo;
  });
}

KImage* kcvBookStretch_GlassPlate(KImage* image, bool rightSide, int width) {
  return NewImageFrom(image, [&](cv::Mat& photo) {
    // The flag tells where the facing page lies, so true blackens columns at the right.
    return BlackenEdgeStripAndCropPage(photo, rightSide ? PageSide::kRight : PageSide::kLeft, width);
  });
}
