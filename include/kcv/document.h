// Finding, straightening and cropping documents. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

// Clang doubts that a record with default values can be returned to C. KRectRArray is returned as a plain struct is.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// ---- Finding documents
//
// A document is reported as a rotated rectangle whose corners go round it clockwise; those of an upright one start at
// the bottom left. kcvCutR2 cuts it out.

/// Finds the largest bright sheet on a dark background, and writes its four `corners`, each moved into the image.
///
/// Searches from `left`, `top` up to `right`, `bottom`, as far as that lies in the image. A region that is empty,
/// starts outside the image or is larger than it stands for the whole image.
///
/// **Finding nothing is no failure**: the corners are then those of the searched area, clockwise from its top left,
/// and `*angle` is set to 0. That is the only time `angle`, which may be NULL, is written.
KCV_API bool kcvDetectRect(KImage* image, float* angle, KPoint* corners, int left, int top, int right, int bottom);

/// The corners of kcvDetectRect as one entry with angle 0; count 0 for no image. See also kcvDetectRect2, below.
KCV_API KRectRArray kcvDetectRect1(KImage* image, int left, int top, int right, int bottom);

/// Up to 20 bright documents that lie apart on a darker background, each larger than 1/200 of the image. The angle is
/// the clockwise tilt, from -45 up to 45. **Corners may lie outside the image.** Count 0 for none, or no image.
///
/// Searches from `left`, `top` up to `right`, `bottom`; the whole image when that is empty or `right` or `bottom` is 0.
/// "Bright" is relative, so the lighter part of an empty background is reported, unless all of it is dark and even.
KCV_API KRectRArray kcvDetectRectMulti(KImage* image, int left, int top, int right, int bottom);

/// Up to 100 documents on a scanner whose lid is dark (no channel above 70); under a lighter lid the whole scan is one
/// document. The angle, from -90 to 0, is the clockwise tilt of the edge from corner 1 to 2. Corners may lie outside
/// the image. Count 0 for none, a gray image or no image. The four ints are not read.
KCV_API KRectRArray kcvDetectRectMultiForScanner(KImage* image, int left, int top, int right, int bottom);

/// The same into `*found`. False, with `*found` untouched, when there are no documents.
KCV_API bool kcvDetectRectMultiForScanner2(KImage* image, KRectRArray* found, int left, int top, int right, int bottom);

/// As kcvDetectRectMultiForScanner, but finds documents by their edges, and needs at least 50 x 50 pixels. Parts that
/// meet along a side are merged; the angle of such a document is from -45 to 45.
KCV_API KRectRArray kcvDetectRectMultiForScannerBeta(KImage* image, int left, int top, int right, int bottom);

/// The same into `*found`. False, with `*found` untouched, when there are no documents.
KCV_API bool kcvDetectRectMultiForScannerBeta2(KImage* image, KRectRArray* found, int left, int top, int right,
                                               int bottom);

// ---- Straightening and cropping. Each result is a new image with the channels of its source.
//
// The crops are black where they pass the image's edge. They give NULL for corners that lie wholly outside the image,
// and for corners that coincide or lie in a line, so that they cannot be mapped on a rectangle.

/// The page turned about its centre so that its lines of text are level, at the same size and black where nothing
/// lands. Lines count from about a third of the page's width; without any, the result is a copy.
KCV_API KImage* kcvAdjustSkew(KImage* image);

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
/// size of the smallest one around them, with its two highest corners on top. NULL, as for a crop of nothing, when the
/// quadrilateral lies wholly outside the image, when three of its corners are in line, or when that rectangle is less
/// than two pixels wide or high.
KCV_API KImage* kcvKeystoneCorrection(KImage* image, const KPoint* corners);

// ---- Tracking documents over video frames
//
// For a fixed camera above a mat. The process has **one tracker**, which keeps its state between these calls. Frames
// may be gray or colour, and are scaled to 1000 pixels along their longer side.

/// Starts tracking afresh from a frame of the scene, with or without documents in it.
KCV_API bool kcvRect_Detect_Video_init(KImage* image);

/// Takes the next frame and fills `result` with the documents in it, at most 100, or only the largest if `largestOnly`.
/// Corners go round each document and may lie just outside the frame; angles are 0. A failure leaves `*result` as it
/// was.
///
/// `result` is **never empty**. Without a document it holds the whole frame; but in the first five seconds, if there
/// has been no document yet, a centred rectangle of half the frame's width and height.
/// A frame that finds the tracker stopped, or whose scaled size differs from the last one's, only starts tracking
/// afresh, and gives the whole frame.
///
/// Documents are looked for only in the first still frame after a movement. That call takes much longer than the
/// others, and may run four threads, each of which **prints** two lines of digits to standard output. A document must
/// be less than twice as long as wide, and wider than about a tenth of the frame. A blank sheet counts only if it
/// stands out clearly from the mat. One that has no clean outline and was found by its colour **is dropped** at the
/// next pause in which nothing has changed, unless a document with a clean outline is tracked too.
KCV_API bool kcvRect_Detect_Video(KImage* image, KRectRArray* result, bool largestOnly);

/// Stops tracking and frees what the tracker holds. Always true.
KCV_API bool kcvRect_Detect_Video_end();

}  // extern "C"

#ifdef __clang__
#pragma clang diagnostic pop
#endif

/// kcvDetectRect1 with the region as a record. Has C++ linkage.
KCV_API KRectRArray kcvDetectRect2(KImage* image, KRect region);
