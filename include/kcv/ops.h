// Binarisation and basic operations. See kcv.h for the rules that all functions share.
#pragma once

#include <cstdint>

#include <kcv/types.h>

/// A line for kcvDrawLineOnImageBuffer.
struct KLine {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
};

/// The buffer that kcvDrawLineOnImageBuffer draws on, and the line's thickness.
struct KLineBuffer {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t bytesPerPixel = 0;  ///< 1, 2 or 3.
  std::int32_t thickness = 0;      ///< Less than 1 counts as 1.
};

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

// ---- Text and edges. Each result is a new image.

/// With `binaryOnly`, black text on white in one channel. Otherwise the image with only its text darkened; the text of
/// a **gray** image is further multiplied by 0.9 * `factor`, up to 255.
KCV_API KImage* kcvTextEnhancementBW(KImage* image, float factor, bool binaryOnly);

/// Edges, light on dark. `mode` 0 is the Sobel derivative in x, 1 that in y and 2 their mean, each with the image's
/// channels and **1** where it is flat; 3 is the Laplacian in gray, 4 thin Canny edges in black and white. Fails for
/// any other.
KCV_API KImage* kcvDetectEdge(KImage* image, int mode);

// ---- Clean-up, in place.

/// Smooths. `mode` 0 is a 3 x 3 median; 1, 2 and 3 a Gaussian of 3, 5 and 7 pixels; 4 a bilateral filter of 25 pixels,
/// which keeps edges and is slow. Any other changes nothing and succeeds.
KCV_API bool kcvNoise(KImage* image, int mode);

/// Removes dark detail narrower than `size` pixels (0 means 3; a negative one fails) by `passes` morphological
/// closings. An even size also moves the picture one pixel right and down with each pass, and so takes time for each.
KCV_API bool kcvRemoveNoise(KImage* image, int passes, int size);

/// Removes dark specks from a one-channel image and leaves it black and white. In an image of 9 million pixels, `mode`
/// 1 removes lone blobs up to 4 pixels wide, 2 up to 12, and any other only single pixels. These widths are
/// proportional to the number of pixels, so little goes from a small image.
/// Returns **0 when done**, 1 for no image, too thin a one or any other failure, and 2 for a colour image.
KCV_API int kcvDeletePointInBW(KImage* image, int mode);

/// Inpaints lone marks whose outline is at most `pointLimit` pixels long, measured with the image's shorter side
/// reduced to at most 1600. A speck of 3 pixels has about 25; full stops and thin lines can go too, and from about 50
/// on, or with a negative limit, so can letters. Marks within 20 pixels of the edge stay, and so do those in a small
/// cell of a table. True also when there was no dust.
KCV_API bool kcvRmoveDust(KImage* image, int unused, int pointLimit);

/// Paints over dark punch holes, round or else rectangular, with white or else with their surroundings. Holes go when
/// they form a row along an edge: two or three centred on it, or four and more anywhere. True when anything near an
/// edge is shaped like a hole, **even if it stays**.
KCV_API bool kcvPunchHold(KImage* image, bool roundHoles, bool fillWhite, int unused1, int unused2, int unused3);

/// Repaints the dark margin around a light page, and the outermost `width` / 4 pixels of the page itself. By `mode` %
/// 10: 0 fills with the colour, given in the order **blue, green, red** (low 8 bits), unless all three are -1; -1
/// mirrors the page outward, from no deeper than `depth` if that is positive; all else fills with the paper's colour.
/// A colour reaches only about as far into the page as the margin is wide. Light things in the margin stay. Fails when
/// there is no page with an outline of 80 pixels or more.
KCV_API bool kcvFillBorder(KImage* image, int width, int depth, int mode, int blue, int green, int red);

// ---- Comparison.

/// Whether two images of one size and kind show the same. They are compared at half size, blurred and evened out in
/// tone, and a pixel differs when its gray levels are then more than `threshold` apart. With `count` above 0 only the
/// `regions` are compared; these are in **half-size coordinates**, and one that is not inside the image gives false.
/// The images are **not aligned** first, so a page of text that has moved by one pixel can differ.
KCV_API bool kcvCompare(KImage* first, KImage* second, int threshold, const KRect* regions, int count);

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

/// A new colour image with the two on white, side by side or `stacked`, each followed by a gap of 2 pixels. `framed`
/// draws a blue line one pixel inside each. **One** of them may be no image, and then leaves only its gap.
KCV_API KImage* kcvMergerImage(KImage* first, KImage* second, bool stacked, bool framed);

// ---- Drawing, in place.

/// Turns the image into its negative.
KCV_API bool kcvInverse(KImage* image);

/// Paints the rectangle if `inside`, else all around it; `right` and `bottom` are exclusive. Fails unless it lies in
/// the image. The low 8 bits of `r`, `g` and `b` count; a gray image takes **`r`**.
KCV_API bool kcvFillRect(KImage* image, int left, int top, int right, int bottom, int r, int g, int b, bool inside);

/// Draws a line, whose ends may lie anywhere. `r`, `g` and `b` are limited to 0..255; a gray image takes **`b`**.
/// `thickness` 0 draws as 1; a negative one, or one above 32767, fails.
KCV_API bool kcvDrawLine(KImage* image, int x1, int y1, int x2, int y2, int r, int g, int b, int thickness);

/// Joins the four corners as kcvDrawLine would. The angle is not read.
KCV_API bool kcvDrawRectR(KImage* image, KRectR rect, int r, int g, int b, int thickness);

/// Draws a line, without its second end, on the host's own rows of pixels, which have **no padding**. `colour` has
/// three bytes in the buffer's order. A pixel of one byte takes the first; a pixel of two takes the first and, in turn,
/// the second or the third, as YUYV does. Does nothing for a NULL pointer or any other pixel size.
KCV_API void kcvDrawLineOnImageBuffer(unsigned char* buffer, const unsigned char* colour, const KLine* line,
                                      const KLineBuffer* description);

// ---- Watermarks. `fontSize` is in pixels. "Arial" stands in for a `fontName` that is NULL or not installed, and other
// fonts supply the characters that it lacks. `alpha` runs from 0, invisible, to **255**, opaque. A gray image takes the
// colour as kcvGrayStyle would. They fail for a NULL `text`, a negative `fontSize`, a NaN angle or anchor, or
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
