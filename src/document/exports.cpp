/*
 * Carries a host's calls to the document detectors and croppers, turning plain structs and
 * pointers into OpenCV types and back. The work runs in lambdas that WithImage or NewImageFrom
 * applies to the image's pixels. Detection results become KRectR records, gathered in an array of
 * fixed capacity, while cropping and deskewing go out through NewImageFrom. No state is kept
 * between calls.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include <kcv/document.h>

#include "core/guard.h"
#include "core/records.h"
#include "document/bright_rect.h"
#include "document/crop.h"
#include "document/hough_skew.h"
#include "document/multi_rect.h"
#include "document/scanner_rects.h"
#include "document/search_region.h"
#include "ops/rotation.h"

using namespace kcv;

namespace {

KRectR ToRecord(const DocumentQuad& document) { return ToKRectR(document.corners, document.angle); }

// Both overloads must stay above DetectIn: argument-dependent lookup searches kcv and cv, not this
// unnamed namespace, when the template is instantiated.
KRectR ToRecord(const cv::RotatedRect& rect) { return ToKRectR(TruncToQuad(Corners(rect)), rect.angle); }

// As many of the documents that `detect(pixels)` finds as the array holds.
template <class Detect>
KRectRArray DetectIn(const KImage* image, const Detect& detect) {
  return WithImage(image, KRectRArray{}, [&](const cv::Mat& pixels) {
    KRectRArray found;
    for (const auto& document : detect(pixels)) {
      if (found.count < std::ssize(found.rects)) found.rects[found.count++] = ToRecord(document);
    }
    return found;
  });
}

// On an empty result the target keeps its previous contents, so a host must look at the returned
// flag before reading it.
bool StoreUnlessEmpty(const KRectRArray& found, KRectRArray& target) {
  if (found.count > 0) target = found;
  return found.count > 0;
}

// How hosts ask for "no crop".
bool SpansWholeImage(const KRectR& rect, cv::Size image) {
  constexpr int kLatestStart = 65535;  // An extent starts there at the latest, and ends at 0 at the earliest.
  const auto extent = [&](std::int32_t KPoint::*axis) {
    const auto [least, most] = std::ranges::minmax(rect.corner, {}, axis);
    // Widened to 64 bits because 2147483647 - (-2147483648) overflows 32. Corners at 0 and 640
    // give 640 and match a width of 640; corners at 0 and 639 do not.
    return std::int64_t{std::max(most.*axis, 0)} - std::min(least.*axis, +kLatestStart);
  };
  return rect.angle == 0 && extent(&KPoint::x) == image.width && extent(&KPoint::y) == image.height;
}

}  // namespace

bool kcvDetectRect(KImage* image, float* angle, KPoint* corners, int left, int top, int right, int bottom) {
  if (corners == nullptr) return false;
  return WithImage(image, false, [&](const cv::Mat& photo) {
    const cv::Rect region = ValidRegion(RectFromEdges(left, top, right, bottom), photo.size());
    const cv::Rect area = OrWholeImage(ClipRect(region, photo.size()), photo.size());
    const std::optional<Quad> sheet = DetectRectCorners(photo, area);
    // Writes four points, so the host's array must have room for them. Without a sheet they are
    // the corners of the searched area, and the call still succeeds.
    std::ranges::transform(sheet.value_or(CornerPixels(area)), corners, ToKPoint);
    if (!sheet && angle != nullptr) *angle = 0;
    return true;
  });
}

KRectRArray kcvDetectRect1(KImage* image, int left, int top, int right, int bottom) {
  KRectRArray found;
  // The corners land directly in the first record. Since a missing sheet also counts as success,
  // one record may just outline the searched area.
  if (kcvDetectRect(image, nullptr, found.rects[0].corner, left, top, right, bottom)) found.count = 1;
  return found;
}

KRectRArray kcvDetectRect2(KImage* image, KRect region) {
  return kcvDetectRect1(image, region.left, region.top, region.right, region.bottom);
}

KRectRArray kcvDetectRectMulti(KImage* image, int left, int top, int right, int bottom) {
  // A zero right or bottom edge gives an empty region, which makes DetectMultipleRects search
  // everything: 10, 10, 0, 500 is the whole photo.
  const cv::Rect region = right != 0 && bottom != 0 ? RectFromEdges(left, top, right, bottom) : cv::Rect();
  return DetectIn(image, [&](const cv::Mat& photo) { return DetectMultipleRects(photo, region); });
}

// The four edges are accepted but ignored; the scanner detectors take the full scan.
KRectRArray kcvDetectRectMultiForScanner(KImage* image, int, int, int, int) {
  return DetectIn(image, detectRectsForScanner);
}

bool kcvDetectRectMultiForScanner2(KImage* image, KRectRArray* found, int, int, int, int) {
  return found != nullptr && StoreUnlessEmpty(DetectIn(image, detectRectsForScanner), *found);
}

KRectRArray kcvDetectRectMultiForScannerBeta(KImage* image, int, int, int, int) {
  return DetectIn(image, detectRectsForScannerBeta);
}

bool kcvDetectRectMultiForScannerBeta2(KImage* image, KRectRArray* found, int, int, int, int) {
  return found != nullptr && StoreUnlessEmpty(DetectIn(image, detectRectsForScannerBeta), *found);
}

KImage* kcvAdjustSkew(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return RotateKeepSize(page, EstimateSkewAngleByHough(page)); });
}

KImage* kcvCutR(KImage* image, KRectR rect) {
  return NewImageFrom(image, [&](const cv::Mat& photo) {
    // Equal extents also fit a slanted quadrilateral that touches all four sides, so corners 1 and
    // 2 must share a vertical line too.
    const bool whole = SpansWholeImage(rect, photo.size()) && rect.corner[1].x == rect.corner[2].x;
    return whole ? photo : CutRotatedRect(photo, ToQuad(rect));
  });
}

KImage* kcvCutR2(KImage* image, const KRectR* rect) {
  // Tested up front because the lambda dereferences the pointer.
  if (rect == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& photo) {
    return SpansWholeImage(*rect, photo.size()) ? photo.clone() : CropQuad(photo, ToQuad(*rect));
  });
}

KImage* kcvKeystoneCorrection(KImage* image, const KPoint* corners) {
  if (corners == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& photo) { return WarpKeystone(photo, ToQuad(corners)); });
}
