// Finding, straightening and cropping documents. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Finding documents

// ---- Straightening and cropping. Each result is a new image with the channels of its source.
//
// The crops are black where they pass the image's edge. They give NULL for corners that lie wholly outside the image,
// and for corners that coincide or lie in a line, so that they cannot be mapped on a rectangle.

/// The smallest rectangle around the four corners, in any order, straightened so that its two highest corners are on
/// top; both sides are rounded down to even lengths. A wide sheet that is tilted so far that its two highest corners
/// share a short side (A4 beyond 35 degrees) comes out turned.
///
/// When the angle is 0, the corners span exactly the image's width and height, and corners 1 and 2 have the same x,
/// the result **shares the pixels** of `image`. The angle is not otherwise read.
KCV_API KImage* kcvCutR(KImage* image, KRectR rect);

/// The smallest rectangle around four corners that go round a region, as the detectors give them, straightened by the
/// smaller turn. A rectangle that is square to within a pixel or two may come out turned.
///
/// When the edge from corner 0 to 1 or from 1 to 2 is exactly level or plumb, the upright box around that rectangle is
/// cut out instead. It **never includes the image's last row and column**, and is moved into the image when it starts
/// left of or above it. When the angle is 0 and the corners span exactly the image's width and height, the result is a
/// copy of the image. The angle is not otherwise read.
KCV_API KImage* kcvCutR2(KImage* image, const KRectR* rect);

/// Undoes perspective: the quadrilateral of the four `corners`, in any order, is stretched over a rectangle of the
/// size of the smallest one around them, with its two highest corners on top.
KCV_API KImage* kcvKeystoneCorrection(KImage* image, const KPoint* corners);

// ---- Tracking documents over video frames

}  // extern "C"
