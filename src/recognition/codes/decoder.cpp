#include "recognition/codes/decoder.h"

#include <algorithm>
#include <mutex>

#include "core/helper_dll.h"
#include "core/matrix.h"
#include "core/opencv_conventions.h"
#include "platform/module.h"

namespace kcv {
namespace {

using ProcessCodes = void(const unsigned char* pixels, int width, int height, char* text, int* status, bool thorough);

constexpr int kDecoded = 1;

// A host's own decoder is not told the size of the buffer, so it gets room for the longest code there is.
constexpr std::size_t kDecoderBufferSize = 20480;

std::mutex loading;
HelperDll barcodeDecoder;

// The decoder's entry, or null. A loaded module is never replaced, so the entry stays valid.
ProcessCodes* LoadBarcodeDecoder() {
  const std::scoped_lock lock(loading);
  if (!barcodeDecoder.IsLoaded()) barcodeDecoder.Load(GetModuleDirectory() / "libdecoder.dll");
  return barcodeDecoder.GetEntry<ProcessCodes>("process_codes");
}

}  // namespace

void CallProcessCodes(const cv::Mat& image, char* text, int* status, bool thorough) {
  ProcessCodes* const processCodes = LoadBarcodeDecoder();
  if (processCodes == nullptr) return;
  const cv::Mat gray = ToGrayMatrix(image, GrayWeights::kSwapped);
  processCodes(gray.data, gray.cols, gray.rows, text, status, thorough);
}

std::string DecodeBarcode(const cv::Mat& image) {
  if (image.empty()) return {};
  const cv::Mat doubled = Resize(AsGray(image, GrayWeights::kSwapped), image.size() * 2, cv::INTER_NEAREST);
  std::string text(kDecoderBufferSize, '\0');
  int status = 0;
  CallProcessCodes(doubled, text.data(), &status, /*thorough=*/true);
  if (status != kDecoded) return {};
  return text.substr(0, std::min(text.find('\0'), kTextBufferSize - 1));
}

}  // namespace kcv
