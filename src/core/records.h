// Conversions between the geometry records of the interface and OpenCV's types.
#pragma once

#include <opencv2/core.hpp>

#include <kcv/types.h>

#include "core/geometry.h"

namespace kcv {

// A change to the layout of these records stops the build here. A KRectR holds four corners of 8
// bytes and a 4-byte angle, 4 * 8 + 4 = 36, which leaves no room for padding.
static_assert(sizeof(KPoint) == 8 && sizeof(KRect) == 16 && sizeof(KRectR) == 36 && sizeof(KRectRArray) == 3604);

inline cv::Point ToPoint(KPoint point) { return {point.x, point.y}; }

inline KPoint ToKPoint(cv::Point point) { return {point.x, point.y}; }

inline cv::Rect ToRect(const KRect& rect) { return RectFromEdges(rect.left, rect.top, rect.right, rect.bottom); }

// The parameter is a plain pointer despite its [4], so the caller must make sure that four points
// are there.
inline Quad ToQuad(const KPoint corners[4]) {
  return {ToPoint(corners[0]), ToPoint(corners[1]), ToPoint(corners[2]), ToPoint(corners[3])};
}

// Drops the angle; ToKRectR needs it handed in again.
inline Quad ToQuad(const KRectR& rect) { return ToQuad(rect.corner); }

inline KRectR ToKRectR(const Quad& quad, float angle) {
  return {{ToKPoint(quad[0]), ToKPoint(quad[1]), ToKPoint(quad[2]), ToKPoint(quad[3])}, angle};
}

}  // namespace kcv
