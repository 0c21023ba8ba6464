// What stands between the host and the library. Every export is one call of these, so no exception reaches the host
// and "no image" gives the failure value.
#pragma once

#include <type_traits>
#include <utility>

#include <opencv2/core.hpp>

#include <kcv/types.h>

#include "core/handles.h"
#include "core/matrix.h"

namespace kcv {

// The result of `body`, or `failure` when it throws.
template <class Result, class Body>
Result Guarded(Result failure, const Body& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// For an export without a result.
template <class Body>
void Guarded(const Body& body) noexcept {
  Guarded(false, [&] { return body(), true; });
}

// The result of `operation(cv::Mat& pixels)`; `failure` for no image or when it throws.
template <class Result, class Operation>
Result WithImage(const KImage* image, Result failure, const Operation& operation) noexcept {
  try {
    cv::Mat pixels = MatFromHandle(image);
    if (!pixels.empty()) return operation(pixels);
  } catch (...) {
    // Reported as the failure value, like no image.
  }
  return failure;
}

// For an export without a result.
template <class Operation>
void WithImage(const KImage* image, const Operation& operation) noexcept {
  WithImage(image, false, [&](cv::Mat& pixels) { return operation(pixels), true; });
}

// A new handle on the matrix that `make()` returns; null when that is empty.
template <class Make>
KImage* NewImage(const Make& make) noexcept {
  return Guarded<KImage*>(nullptr, [&] { return HandleFromMat(make()); });
}

// A new handle on the matrix that `operation(pixels)` returns; null when that is empty.
template <class Operation>
KImage* NewImageFrom(const KImage* image, const Operation& operation) noexcept {
  return WithImage<KImage*>(image, nullptr, [&](cv::Mat& pixels) { return HandleFromMat(operation(pixels)); });
}

// Lets `operation(cv::Mat& pixels)` write into the image. It returns nothing, or whether it succeeded. Whatever can
// fail must come before its first write; where that is not so, use ReplacePixels.
template <class Operation>
bool ChangeImage(const KImage* image, const Operation& operation) noexcept {
  return WithImage(image, false, [&](cv::Mat& pixels) {
    if constexpr (std::is_void_v<decltype(operation(pixels))>) {
      operation(pixels);
      return true;
    } else {
      return operation(pixels);
    }
  });
}

// Overwrites the image with the matrix that `operation(pixels)` returns, so it changes wholly or not at all. Fails
// when that matrix is empty or differs in size or channels.
template <class Operation>
bool ReplacePixels(const KImage* image, const Operation& operation) noexcept {
  return ChangeImage(image, [&](cv::Mat& pixels) { return Overwrite(pixels, operation(std::as_const(pixels))); });
}

}  // namespace kcv
