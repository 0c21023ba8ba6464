// The barcode decoder that comes with kcv, over ZXing-C++. A host may put one of its own in its place: see
// kcvRecogCodes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <ZXing/ReadBarcode.h>

#include <kcv/types.h>

namespace {

constexpr std::size_t kLongestText = 1023;

// The thorough search also looks at more rows, at the picture on its side, and at smaller copies. Those are made by
// halving: the library doubles the pixels of small regions, and the steps that this leaves on the edges of bars would
// be taken for further bars.
ZXing::DecodeHints SearchHints(bool thorough) {
  constexpr int kSmallestToHalve = 200;
  ZXing::DecodeHints hints;
  hints.setMaxNumberOfSymbols(1).setTryHarder(thorough).setTryRotate(thorough);
  hints.setTryDownscale(thorough).setDownscaleFactor(2).setDownscaleThreshold(kSmallestToHalve);
  return hints;
}

std::optional<std::string> ReadFirstCode(const unsigned char* pixels, int width, int height, bool thorough) noexcept {
  if (pixels == nullptr || width <= 0 || height <= 0) return std::nullopt;
  try {
    // Not ReadBarcode, which never tries the smaller copies.
    const auto codes = ZXing::ReadBarcodes({pixels, width, height, ZXing::ImageFormat::Lum}, SearchHints(thorough));
    if (!codes.empty()) return codes.front().text();
  } catch (...) {
    // Reported as no code: nothing may be thrown at a caller that uses a C interface.
  }
  return std::nullopt;
}

// The longest start of `text` that has at most `limit` bytes and ends with a whole character.
std::string_view CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const auto continuesCharacter = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
  while (limit > 0 && continuesCharacter(text[limit])) --limit;
  return text.substr(0, limit);
}

}  // namespace

extern "C" KCV_API void process_codes(const unsigned char* pixels, int width, int height, char* text, int* status,
                                      bool thorough) {
  const std::optional<std::string> code = ReadFirstCode(pixels, width, height, thorough);
  if (status != nullptr) *status = code ? 1 : 0;
  if (text == nullptr) return;
  const std::size_t length = code ? CutUtf8(*code, kLongestText).copy(text, kLongestText) : 0;
  text[length] = '\0';
}
