// The records that cross the interface. Their layouts are binary interfaces: hosts read the fields directly.
#pragma once

#include <cstdint>

#define KCV_API __attribute__((visibility("default")))

/// An image handle. The library makes it and the host gives it back with kcvReleaseImage.
///
/// A *registry handle* (`id` >= 1, `data` NULL) is the ordinary kind, which every operation takes: the library keeps
/// its pixels. A *local-memory handle* (`id` -1, `data` set) carries its own copy of the pixels, and is "no image" to
/// every operation but kcvClearLocalMemory.
struct KImage {
  KImage() = default;
  KImage(const KImage&) = delete;
  KImage& operator=(const KImage&) = delete;
  ~KImage() { delete[] data; }

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t channels = 0;      ///< 1 (gray) or 3 (blue, green, red), 8 bits each.
  std::int32_t stride = 0;        ///< Bytes per row of `data`: width * channels, rounded up to a multiple of 4.
  unsigned char* data = nullptr;  ///< The rows of a local-memory handle, top row first. Owned by the handle.
  std::int32_t id = -1;
  std::int32_t xDpi = 96;
  std::int32_t yDpi = 96;
};

/// A pixel position: x to the right, y downward.
struct KPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

/// An upright rectangle of right - left by bottom - top pixels.
struct KRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

/// A rotated rectangle or a general quadrilateral. Each detector states its corner order and its angle.
struct KRectR {
  KPoint corner[4];
  float angle = 0.0F;  ///< Degrees.
};

/// The result of a detector: the first `count` entries of `rects` are valid.
struct KRectRArray {
  KRectR rects[100];
  std::int32_t count = 0;
};

/// The files for the two crops of kcvOTR_Reco2.
struct KCharPTArr {
  char path[2][256] = {};  ///< Each ends at its terminator, or with its field.
  char reserved[2052] = {};
};
