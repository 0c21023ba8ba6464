#include <algorithm>
#include <cstdint>

#include <kcv/document.h>

#include "core/guard.h"
#include "core/records.h"
#include "document/crop.h"

using namespace kcv;

namespace {

// How hosts ask for "no crop". The extent is measured from 0 at least, and from 65535 at most.
bool SpansWholeImage(const KRectR& rect, cv::Size image) {
  const auto extent = [&](std::int32_t KPoint::*axis) {
    const auto [least, most] = std::ranges::minmax(rect.corner, {}, axis);
    return std::int64_t{std::max(most.*axis, 0)} - std::min(least.*axis, 65535);
  };
  return rect.angle == 0 && extent(&KPoint::x) == image.width && extent(&KPoint::y) == image.height;
}

}  // namespace

KImage* kcvCutR(KImage* image, KRectR rect) {
  return NewImageFrom(image, [&](const cv::Mat& photo) {
    const bool whole = SpansWholeImage(rect, photo.size()) && rect.corner[1].x == rect.corner[2].x;
    return whole ? photo : CutRotatedRect(photo, ToQuad(rect));
  });
}

KImage* kcvCutR2(KImage* image, const KRectR* rect) {
  if (rect == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& photo) {
    return SpansWholeImage(*rect, photo.size()) ? photo.clone() : CropQuad(photo, ToQuad(*rect));
  });
}

KImage* kcvKeystoneCorrection(KImage* image, const KPoint* corners) {
  if (corners == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& photo) { return WarpKeystone(photo, ToQuad(corners)); });
}
