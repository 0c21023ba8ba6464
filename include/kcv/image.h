// Making, reading, saving and releasing images. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Files

/// Loads a picture.
///
/// A path ending in exactly ".jpg" or ".JPG" keeps the file's resolution and its one or three channels (CMYK becomes
/// three). A positive `width` decodes it at the smallest number of eighths of its size that is at least that wide;
/// `height` is not read. A JPEG that is cut short fails.
///
/// Any other path (BMP, PNG, TIFF, JPEG 2000, PNM, Sun raster, Radiance HDR, ".jpeg") gives three channels at 96 dots
/// per inch, resized to `width` x `height` when both are positive. EXIF orientation is never applied.
KCV_API KImage* kcvLoadImage(const char* path, int width, int height);

/// Decodes `length` bytes of JPEG data at full size, keeping their resolution.
KCV_API KImage* kcvLoadJpgBuf(const unsigned char* buffer, int length);

/// Saves an image in the format that the path's extension names; true when all of it was written.
///
/// Only ".jpg" and ".JPG" use `quality` (1 to 100) and store the resolution: `xDpi` and `yDpi`, or the handle's own
/// when either is -1. An image that cannot be encoded leaves an existing file intact.
KCV_API bool kcvSaveImage(const char* path, KImage* image, int xDpi, int yDpi, int quality);

// ---- New images. A `channels` of 1 means gray, any other value blue, green, red.

/// An image filled with one colour, each value limited to 0..255. A gray image is filled with `b`.
KCV_API KImage* kcvCreate(int width, int height, int channels, int r, int g, int b);

/// A copy of the host's tightly packed rows, the first of which is the bottom row when `bottomUp`.
KCV_API KImage* kcvCreateImageFromArray(int width, int height, int channels, const unsigned char* data, bool bottomUp);

/// A copy of the host's rows, top row first: each starts at a multiple of 4 bytes when `padded`, else tightly packed.
KCV_API KImage* kcvCreateImageFromArray1(int width, int height, int channels, const unsigned char* data, bool padded);

/// A copy of the pixels, at 96 dots per inch whatever the resolution of `image`.
KCV_API KImage* kcvClone(KImage* image);

// ---- Releasing

/// Frees a handle of either kind and sets `*image` to NULL. Does nothing for NULL.
KCV_API void kcvReleaseImage(KImage** image);

/// Frees only the pixels of a registry handle, which then is no image. The handle still needs kcvReleaseImage.
KCV_API void kcvReleaseImage1(KImage* image);

// ---- Pixels

/// The image's own pixels, valid until it is released; writing to them changes it. Rows are width * channels bytes
/// apart, **not** `stride`.
KCV_API unsigned char* kcvGetImageData(KImage* image);

/// Overwrites the top `rows` rows in place with the host's rows, which are `srcStride` bytes apart and in reverse
/// order when `bottomUp`. Fails when the image has fewer rows. The three `ignored` arguments are not read.
KCV_API bool kcvSetImageData(KImage* image, const void* data, int ignored1, int rows, int ignored2, int ignored3,
                             int srcStride, bool bottomUp);

/// Pastes `src` into `dst` in place, its top-left corner at (x, y), converting between gray and colour as needed.
/// Fails unless all of it fits.
KCV_API bool kcvCopyToRect(KImage* dst, KImage* src, int x, int y);

/// A local-memory handle with a copy of the pixels.
KCV_API KImage* kcvCreateLocalMemory(KImage* image);

/// A registry handle with a copy of a local-memory handle's pixels. Despite the name, `local` is not freed.
KCV_API KImage* kcvClearLocalMemory(KImage* local);

/// 1 for a local-memory handle; otherwise, and for NULL, 0.
KCV_API int kcvGetKImageMemType(KImage* image);

/// Shows the image in the window "kcvShowImage" and waits for a key; the window stays open. Returns at once when
/// there is no display, or on another thread than the one that opened the library's first window.
KCV_API void kcvShowImage(KImage* image);

// ---- The companion module. These three keep state: the host calls them one at a time.

/// Loads, or loads again, the companion module from the library's folder: "TalpixFile.dll", or the name that
/// "DllXmlParser.vbz" there gives as <root><DLL><TalpixFile>name</TalpixFile></DLL></root>, plus ".dll".
/// The companion is optional, so the result is true also when it cannot be loaded ("LoadLibrary failed" is printed).
KCV_API bool kcvInit();

/// Calls the companion's `void kcvfDraw(KImage*, int, int)` with a local-memory copy of the image, which is then
/// discarded. The companion that comes with kcv has no such entry.
KCV_API void kcvDraw(KImage* image, int a, int b);

/// A copy of what the companion's `KImage* kcvfLightContrast(KImage*, int, int)` makes of a local-memory copy of the
/// image; NULL before kcvInit. To the companion that comes with kcv, `a` is the brightness and `b` the contrast, each
/// from 0 to 200, with 100 for unchanged.
KCV_API KImage* kcvLightContrast(KImage* image, int a, int b);

}  // extern "C"

/// Overwrites all pixels in place with the host's tightly packed rows, the first of which is the bottom row when
/// `bottomUp`. Fails unless `width`, `height` and `channels` are the image's. Has C++ linkage.
KCV_API bool kcvSetImageMemory(KImage* image, int width, int height, int channels, char* data, bool bottomUp);
