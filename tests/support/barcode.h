// Real barcodes and two-dimensional codes, in ink on paper.
#pragma once

#include <string>

#include <ZXing/BarcodeFormat.h>
#include <opencv2/core.hpp>

namespace kcv::test {

using ZXing::BarcodeFormat;

// The UTF-8 text as a code in the middle of a colour picture, as large as whole pixels for each module allow. It has
// no margin of its own.
cv::Mat DrawCode(BarcodeFormat format, const std::string& text, cv::Size size);

}  // namespace kcv::test
