// The bridge to the barcode decoder: a module in the library's folder, loaded by the first request. While it cannot be
// loaded, every request tries again. Safe on any thread.
#pragma once

#include <cstddef>
#include <string>

#include <opencv2/core.hpp>

namespace kcv {

// The size of a host's buffer for a code or a result, the final NUL included.
inline constexpr std::size_t kTextBufferSize = 1024;

// Hands the image in gray, even an empty one, to the decoder with the other arguments as they are. Does nothing
// without the module or its entry.
void CallProcessCodes(const cv::Mat& image, char* text, int* status, bool thorough);

// The text of the code in a small region of a page, cut to fit a host's buffer; empty when none is read.
std::string DecodeBarcode(const cv::Mat& image);

}  // namespace kcv
