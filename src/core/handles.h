// Conversions between the host's handles and image matrices.
#pragma once

#include <memory>

#include <opencv2/core.hpp>

#include <kcv/types.h>

namespace kcv {

// The registered pixels, shared with the handle. Empty for null, a released handle and a local-memory handle.
cv::Mat MatFromHandle(const KImage* handle);

// A new registry handle; null for an empty matrix. It shares the matrix's pixels, unless the matrix is only a view of
// a larger one or of memory that it does not own: hosts rely on rows without gaps that live as long as the handle.
KImage* HandleFromMat(const cv::Mat& image);

// Frees a handle of either kind, or nothing for null.
void DestroyHandle(KImage* handle);

bool IsLocalMemory(const KImage* handle);

// A local-memory handle with a copy of the pixels; null for an empty matrix.
std::unique_ptr<KImage> LocalMemoryFromMat(const cv::Mat& image);

// A copy of the pixels in a handle's own buffer; empty when it has none.
cv::Mat MatFromLocalMemory(const KImage* handle);

// Overwrites a handle's own buffer; false unless it has one of the matrix's size and channels.
bool CopyMatToLocalMemory(const cv::Mat& image, KImage* handle);

// The bytes in a row that is padded to a multiple of 4.
constexpr std::int64_t PaddedRowBytes(int width, int channels) { return (std::int64_t{width} * channels + 3) / 4 * 4; }

}  // namespace kcv
