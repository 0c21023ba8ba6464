/*
 * Gives the host its entry points for loading, creating, filling, copying and releasing images
 * behind KImage handles. Typically an export looks up the handle's matrix, runs a short lambda on
 * it inside a guard template, and wraps an image result in a new handle. An exception or a missing
 * image so ends as null, false or no action. kcvInit loads the companion module that kcvDraw and
 * kcvLightContrast call, so it comes before them.
 */
#include <cstddef>
#include <cstdint>
#include <utility>

#include <kcv/image.h>

#include "core/companion.h"
#include "core/guard.h"
#include "core/image_file.h"
#include "core/registry.h"
#include "platform/window.h"

using namespace kcv;

namespace {

template <class Load>
KImage* NewImageWithResolution(const Load& load) noexcept {
  return Guarded<KImage*>(nullptr, [&] {
    const Picture picture = load();
    KImage* image = HandleFromMat(picture.pixels);
    // An empty picture gives a null handle, which has no resolution to fill in.
    if (image != nullptr) {
      image->xDpi = picture.resolution.x;
      image->yDpi = picture.resolution.y;
    }
    return image;
  });
}

}  // namespace

KImage* kcvLoadImage(const char* path, int width, int height) {
  if (path == nullptr) return nullptr;
  return NewImageWithResolution([&] { return LoadPicture(path, {width, height}); });
}

KImage* kcvLoadJpgBuf(const unsigned char* buffer, int length) {
  // Checked before the cast below, where a negative length would turn into a huge size.
  if (buffer == nullptr || length <= 0) return nullptr;
  return NewImageWithResolution([&] { return DecodeJpegPicture({buffer, static_cast<std::size_t>(length)}); });
}

bool kcvSaveImage(const char* path, KImage* image, int xDpi, int yDpi, int quality) {
  return path != nullptr && WithImage(image, false, [&](const cv::Mat& pixels) {
           // A -1 in either argument drops both: 300 and -1 save with the image's own xDpi and
           // yDpi.
           const Resolution resolution =
               xDpi == -1 || yDpi == -1 ? Resolution{image->xDpi, image->yDpi} : Resolution{xDpi, yDpi};
           return SavePicture(path, {pixels, resolution}, static_cast<std::uint16_t>(quality));
         });
}

KImage* kcvCreate(int width, int height, int channels, int r, int g, int b) {
  // The colour is stored blue first, as OpenCV does by convention; a one-channel image takes only
  // b.
  return NewImage([&]() -> cv::Mat { return CreateImageMatrix(width, height, channels).setTo(cv::Scalar(b, g, r)); });
}

KImage* kcvCreateImageFromArray(int width, int height, int channels, const unsigned char* data, bool bottomUp) {
  if (data == nullptr) return nullptr;
  return NewImage([&] {
    cv::Mat pixels = CreateImageMatrix(width, height, channels);
    CopyRows(pixels, data, RowBytes(pixels), bottomUp);
    return pixels;
  });
}

KImage* kcvCreateImageFromArray1(int width, int height, int channels, const unsigned char* data, bool padded) {
  if (!padded) return kcvCreateImageFromArray(width, height, channels, data, false);
  if (data == nullptr) return nullptr;
  return NewImage([&] {
    cv::Mat pixels = CreateImageMatrix(width, height, channels);
    CopyRows(pixels, data, PaddedRowBytes(width, pixels.channels()), false);
    return pixels;
  });
}

KImage* kcvClone(KImage* image) {
  // HandleFromMat registers a matrix that owns its pixels as it is, so without clone() both
  // handles would share them.
  return NewImageFrom(image, [](const cv::Mat& pixels) { return pixels.clone(); });
}

void kcvReleaseImage(KImage** image) {
  // The host's pointer is nulled before the handle is destroyed, so a second call through it does
  // nothing.
  if (image != nullptr) Guarded([&] { DestroyHandle(std::exchange(*image, nullptr)); });
}

void kcvReleaseImage1(KImage* image) {
  // Releases the registered matrix but does not delete the KImage record, as kcvReleaseImage does.
  if (image != nullptr) Guarded([&] { ReleaseImageHandle(image->id); });
}

unsigned char* kcvGetImageData(KImage* image) {
  // A borrowed pointer into the image's own pixels, which must not be used after the image is
  // released.
  return WithImage<unsigned char*>(image, nullptr, [](cv::Mat& pixels) { return pixels.data; });
}

bool kcvSetImageData(KImage* image, const void* data, int /*ignored1*/, int rows, int /*ignored2*/, int /*ignored3*/,
                     int srcStride, bool bottomUp) {
  return ChangeImage(image, [&](cv::Mat& pixels) {
    if (data == nullptr || rows < 0 || rows > pixels.rows) return false;
    // A header on the image's own first rows, so filling it changes the image; the rows below keep
    // their pixels.
    cv::Mat topRows = pixels.rowRange(0, rows);
    CopyRows(topRows, data, srcStride, bottomUp);
    return true;
  });
}

bool kcvSetImageMemory(KImage* image, int width, int height, int channels, char* data, bool bottomUp) {
  return ChangeImage(image, [&](cv::Mat& pixels) {
    // The pixels are overwritten in place, so the size and channels must match exactly.
    if (data == nullptr || pixels.size() != cv::Size(width, height) || pixels.channels() != channels) return false;
    CopyRows(pixels, data, RowBytes(pixels), bottomUp);
    return true;
  });
}

bool kcvCopyToRect(KImage* dst, KImage* src, int x, int y) {
  return ChangeImage(dst, [&](cv::Mat& target) { return Paste(target, MatFromHandle(src), {x, y}); });
}

KImage* kcvCreateLocalMemory(KImage* image) {
  // Without release() the unique_ptr would delete the record before the host received it.
  return WithImage<KImage*>(image, nullptr, [](const cv::Mat& pixels) { return LocalMemoryFromMat(pixels).release(); });
}

KImage* kcvClearLocalMemory(KImage* local) {
  return NewImage([&] { return MatFromLocalMemory(local); });
}

int kcvGetKImageMemType(KImage* image) { return IsLocalMemory(image) ? 1 : 0; }

void kcvShowImage(KImage* image) {
  WithImage(image, [](const cv::Mat& pixels) {
    const std::optional<Window> window = Window::Open("kcvShowImage");
    if (!window) return;
    window->Show(pixels);
    Window::WaitForKey();
  });
}

bool kcvInit() {
  // A failed load still gives true; kcvDraw then does nothing and kcvLightContrast gives null.
  Guarded(LoadHelperDllFromConfig);
  return true;
}

void kcvDraw(KImage* image, int a, int b) {
  WithImage(image, [&](const cv::Mat& pixels) { CallHelperDraw(pixels, a, b); });
}

KImage* kcvLightContrast(KImage* image, int a, int b) {
  return NewImageFrom(image, [&](const cv::Mat& pixels) { return CallHelperLightContrast(pixels, a, b); });
}
