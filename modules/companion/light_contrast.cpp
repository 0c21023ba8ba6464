// The companion module that comes with kcv. A host may put one of its own in its place: see kcvInit.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <kcv/types.h>

namespace {

constexpr int kUnchanged = 100;
constexpr int kStrongest = 200;
constexpr double kMidGray = 127.5;

// Contrast scales the distance from mid-gray by 0 to 2; brightness then shifts by up to half the range either way.
std::array<unsigned char, 256> LightContrastTable(int brightness, int contrast) {
  const double gain = std::clamp(contrast, 0, kStrongest) / double{kUnchanged};
  const double shift = (std::clamp(brightness, 0, kStrongest) - kUnchanged) * kMidGray / kUnchanged;
  std::array<unsigned char, 256> table{};
  for (int level = 0; level < 256; ++level) {
    table[level] = std::clamp(std::lround((level - kMidGray) * gain + kMidGray + shift), 0L, 255L);
  }
  return table;
}

}  // namespace

// The library hands over a copy and reads the result before it frees that copy, so working in place needs no memory.
extern "C" KCV_API KImage* kcvfLightContrast(KImage* image, int brightness, int contrast) {
  if (image == nullptr || image->data == nullptr) return nullptr;
  const std::array<unsigned char, 256> table = LightContrastTable(brightness, contrast);
  unsigned char* const end = image->data + std::ptrdiff_t{image->stride} * image->height;
  std::transform(image->data, end, image->data, [&](unsigned char level) { return table[level]; });
  return image;
}
