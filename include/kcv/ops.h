// Binarisation and basic operations. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Gray and black-and-white images. Each result is a new one-channel image; black-and-white means 0 and 255.

/// The image in gray. The weights of red and blue are **swapped**: pure blue becomes 76 and pure red 29.
KCV_API KImage* kcvGrayStyle(KImage* image);

/// White where the gray level is above `threshold`.
KCV_API KImage* kcvThreshold(KImage* image, int threshold);

/// Black and white by one threshold, chosen from the histogram. For evenly lit pages.
KCV_API KImage* kcvOptimalThreshold(KImage* image);

/// Black and white by a threshold that follows the lighting, chosen for each block of 64 x 64 pixels.
KCV_API KImage* kcvAdaptiveThreshold(KImage* image);

/// kcvAdaptiveThreshold with blocks of `blockSize` pixels (at least 8) and a choice of criterion: `method` 1 is least
/// variance, 2 least error, 3 most entropy, 4 balanced distances, and any other value the mean of the four.
KCV_API KImage* kcvAdaptiveThresholdEx(KImage* image, int method, int blockSize);

/// White where a pixel is brighter than the Gaussian-weighted mean of the 65 x 65 pixels around it.
KCV_API KImage* kcvAdaptiveThreshold2(KImage* image);

/// Black and white by the contrast within 17 x 17 pixels. **Changes its input**, which it first blurs slightly.
KCV_API KImage* kcvBernsenThreshold(KImage* image);

/// A mask of the largest object: the largest connected set of strong edges and all that it encloses. All black when
/// the image has no strong edge.
KCV_API KImage* kcvGradientAdaptiveThreshold(KImage* image);

/// Separates a dark background, which becomes black, from what lies on it. The threshold is chosen from the histogram,
/// lies between 50 and 70, and is held against each pixel's brightest channel.
KCV_API KImage* kcvHistAdaptiveThreshold(KImage* image);

// ---- Geometry. A positive angle turns clockwise; one that is not finite fails.

/// A new image with all of the turned picture, on black. Multiples of 90 degrees are exact; other angles fail for an
/// image with a side of 32767 or more.
KCV_API KImage* kcvRotateImage(KImage* image, float angle);

/// Turns the picture within its own size, filling the corners with its mirror image. **Changes its input**, and
/// returns a second handle that **shares** those pixels; release both. Fails for a side of 32767 or more.
KCV_API KImage* kcvRotateImageKeepSize(KImage* image, float angle);

/// A new image, turned by a quarter turn **clockwise**.
KCV_API KImage* kcvRotateImageLeft(KImage* image);

/// A new image of `width` x `height`, or of `scale` times the size when either is 0. `interpolation` 0 is nearest
/// neighbour, 1 bilinear, 2 bicubic, 3 area averaging and 4 Lanczos. Fails for any other, and for a size below 1.
KCV_API KImage* kcvResize(KImage* image, int width, int height, float scale, int interpolation);

/// A copy of the rectangle, which ends at the image's right and bottom edges at the latest. When that leaves a negative
/// width or height, a copy of **the whole image**. Otherwise fails for no area, or a negative `left` or `top`.
KCV_API KImage* kcvCut(KImage* image, int left, int top, int right, int bottom);

/// A new image with borders of the given widths; fails for a negative one. `type`, limited to 0..4, fills them with
/// 0 the colour, 1 the edge pixel, 2 the mirror image, 3 the opposite side, 4 the mirror image without the edge pixel.
/// The low 8 bits of `r`, `g` and `b` count; a gray image takes **`b`**.
KCV_API KImage* kcvMakeBorder(KImage* image, int left, int top, int right, int bottom, int type, int r, int g, int b);

/// Flips the image in place: upside down for `code` 0, left to right for a positive one, both for a negative one.
KCV_API bool kcvFlip(KImage* image, int code);

// ---- Drawing, in place unless a new image is returned.

/// Turns the image into its negative.
KCV_API bool kcvInverse(KImage* image);

/// Paints the rectangle if `inside`, else all around it; `right` and `bottom` are exclusive. Fails unless it lies in
/// the image. The low 8 bits of `r`, `g` and `b` count; a gray image takes **`r`**.
KCV_API bool kcvFillRect(KImage* image, int left, int top, int right, int bottom, int r, int g, int b, bool inside);

// ---- Watermarks. `fontSize` is in pixels. "Arial" stands in for a `fontName` that is NULL or not installed, and other
// fonts supply the characters that it lacks. `alpha` runs from 0, invisible, to **255**, opaque. A gray image takes the
// colour as kcvGrayStyle would. They fail for a NULL `text`, a negative `fontSize`, a number that is not finite, or
// text that would be millions of pixels large.

/// Draws `text` in place, turned clockwise by `angle` about (`x`, `y`), or about the image's centre when either is
/// negative. The anchor is the point of the text's box that lands there: (0, 0) its top left, (1, 1) its bottom right;
/// `anchorX` is limited to 0..1. Lines break only at line ends. `fontSize` 0 draws nothing. The flags are not read.
KCV_API bool kcvWaterMark(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName, bool flag1,
                          bool flag2, bool flag3, float angle, float alpha, int red, int green, int blue, float anchorX,
                          float anchorY);

/// kcvWaterMark into a new image.
KCV_API KImage* kcvWaterMark1(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName,
                              bool flag1, bool flag2, bool flag3, float angle, float alpha, int red, int green,
                              int blue, float anchorX, float anchorY);

/// A new image with `text`, wrapped at the image's width. `layout` 0 is top left, 1 centred, 2 rising through the
/// centre at 45 degrees and 0.71 of its size, 3 bottom right. `fontSize` 0 scales the text to the image's width, or for
/// layout 2 to its diagonal. Any other layout is top left and never scaled, with 72 for `fontSize` 0.
KCV_API KImage* kcvWaterMark2(KImage* image, const char* text, const char* fontName, int fontSize, int red, int green,
                              int blue, float alpha, int layout);

}  // extern "C"
