/*
 * Converts between matrices and the KImage records that the host holds. A registered record
 * carries an id under which the registry keeps its matrix; a local-memory record carries its own
 * buffer instead. MatFromHandle reads the first kind, and BufferView lays a header over the
 * second.
 */
#include "core/handles.h"

#include <limits>

#include "core/matrix.h"
#include "core/registry.h"

namespace kcv {
namespace {

std::unique_ptr<KImage> DescribeImage(const cv::Mat& image) {
  CV_Assert(image.type() == CV_8UC1 || image.type() == CV_8UC3);
  const std::int64_t stride = PaddedRowBytes(image.cols, image.channels());
  // The record keeps the stride in 32 bits, so a longer row throws here before the cast could
  // change it.
  CV_Assert(stride <= std::numeric_limits<std::int32_t>::max());

  auto handle = std::make_unique<KImage>();
  handle->width = image.cols;
  handle->height = image.rows;
  handle->channels = image.channels();
  handle->stride = static_cast<std::int32_t>(stride);
  return handle;
}

bool OwnsAllItsPixels(const cv::Mat& image) {
  // Foreign memory, for which u is null, could go away while the handle still lives, so
  // HandleFromMat clones such images, and parts of larger ones too.
  return image.u != nullptr && image.isContinuous() && !image.isSubmatrix();
}

// A header on a handle's own buffer; empty when there is none, or the record does not describe one.
cv::Mat BufferView(const KImage* handle) {
  if (handle == nullptr || handle->data == nullptr) return {};
  const cv::Size size(handle->width, handle->height);
  const int type = ImageType(handle->channels);
  if (!IsImageSize(size) || handle->stride < std::int64_t{size.width} * CV_MAT_CN(type)) return {};
  return {size, type, handle->data, static_cast<std::size_t>(handle->stride)};
}

}  // namespace

cv::Mat MatFromHandle(const KImage* handle) { return handle == nullptr ? cv::Mat() : LookupImageMatrix(handle->id); }

KImage* HandleFromMat(const cv::Mat& image) {
  if (image.empty()) return nullptr;
  std::unique_ptr<KImage> handle = DescribeImage(image);
  // The unique_ptr still owns the record here, so it is freed if cloning or registering throws.
  handle->id = RegisterImageMatrix(OwnsAllItsPixels(image) ? image : image.clone());
  return handle.release();
}

void DestroyHandle(KImage* handle) {
  if (handle == nullptr) return;
  ReleaseImageHandle(handle->id);
  delete handle;
}

bool IsLocalMemory(const KImage* handle) { return handle != nullptr && handle->id == -1 && handle->data != nullptr; }

std::unique_ptr<KImage> LocalMemoryFromMat(const cv::Mat& image) {
  if (image.empty()) return nullptr;
  std::unique_ptr<KImage> handle = DescribeImage(image);
  // The trailing () zeroes the buffer, so padding bytes that the copy does not write are defined.
  handle->data = new unsigned char[static_cast<std::size_t>(handle->stride) * handle->height]();
  CopyMatToLocalMemory(image, handle.get());
  return handle;
}

cv::Mat MatFromLocalMemory(const KImage* handle) { return BufferView(handle).clone(); }

bool CopyMatToLocalMemory(const cv::Mat& image, KImage* handle) {
  cv::Mat buffer = BufferView(handle);
  // On a mismatch copyTo would allocate new pixels for the header and leave the record's buffer
  // unwritten.
  if (buffer.empty() || buffer.size() != image.size() || buffer.type() != image.type()) return false;
  image.copyTo(buffer);
  return true;
}

}  // namespace kcv
