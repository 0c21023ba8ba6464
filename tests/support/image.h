// A handle as a host holds it, made and read through the exported functions alone.
#pragma once

#include <memory>

#include <opencv2/core.hpp>

#include <kcv/image.h>

namespace kcv::test {

class Image {
 public:
  // Takes over a handle that an export returned, which may be null.
  explicit Image(KImage* handle = nullptr) : handle_(handle) {}

  // A new handle with a copy of the pixels.
  explicit Image(const cv::Mat& pixels)
      : handle_(kcvCreateImageFromArray(pixels.cols, pixels.rows, pixels.channels(), pixels.clone().data, false)) {}

  operator KImage*() const { return handle_.get(); }
  KImage* operator->() const { return handle_.get(); }

  // A copy of the pixels as they are now; empty for no image.
  cv::Mat Pixels() const {
    unsigned char* data = kcvGetImageData(*this);
    return data == nullptr ? cv::Mat()
                           : cv::Mat(handle_->height, handle_->width, CV_8UC(handle_->channels), data).clone();
  }

 private:
  struct Release {
    void operator()(KImage* handle) const { kcvReleaseImage(&handle); }
  };

  std::unique_ptr<KImage, Release> handle_;
};

// The pixels of a handle that an export returned, which is released.
inline cv::Mat TakePixels(KImage* handle) { return Image(handle).Pixels(); }

}  // namespace kcv::test
