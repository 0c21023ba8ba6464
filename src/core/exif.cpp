// A JPEG starts with a two-byte marker, followed by segments: a marker, a 16-bit length that counts itself, a payload.
// Only the segments at the very start are looked at. An EXIF payload is "Exif\0\0" and a TIFF block, whose directories
// are lists of 12-byte entries (tag, type, count, value or offset); offsets count from the start of that block.
#include "core/exif.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/numeric.h"

namespace kcv {
namespace {

constexpr std::uint32_t kJfifMarker = 0xFFE0;
constexpr std::uint32_t kExifMarker = 0xFFE1;
constexpr std::size_t kMarkerSize = 2;
constexpr std::size_t kLengthSize = 2;

// In the JFIF payload: the unit byte, then two 16-bit densities.
constexpr std::size_t kJfifUnitOffset = 7;
constexpr std::size_t kJfifPayloadSize = 14;
enum JfifUnit : std::uint8_t { kAspectRatio = 0, kPerInch = 1, kPerCentimetre = 2 };

constexpr std::string_view kExifName("Exif\0\0", 6);
constexpr std::size_t kTiffHeaderSize = 8;
constexpr std::size_t kEntrySize = 12;
enum EntryType : std::uint16_t { kAscii = 2, kRational = 5 };
enum Tag : std::uint16_t {
  kImageDescription = 270,
  kMake = 271,
  kXResolution = 282,
  kYResolution = 283,
  kSoftware = 305,
  kRightsNotice = 33432,
  kExifDirectory = 34665,
};

// Numbers out of a block of bytes. Ask Holds first.
struct ByteReader {
  std::span<const std::uint8_t> bytes;
  bool littleEndian = false;

  bool Holds(std::size_t offset, std::size_t size) const {
    return offset <= bytes.size() && size <= bytes.size() - offset;
  }

  std::uint32_t Number(std::size_t offset, std::size_t size) const {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < size; ++i) number = number << 8 | bytes[offset + (littleEndian ? size - 1 - i : i)];
    return number;
  }
};

// Takes the first segment off `segments` when it has this marker and is whole, and returns its payload.
std::span<const std::uint8_t> TakeSegment(std::span<const std::uint8_t>& segments, std::uint32_t marker) {
  const ByteReader reader{segments};
  if (!reader.Holds(0, kMarkerSize + kLengthSize) || reader.Number(0, kMarkerSize) != marker) return {};
  const std::size_t length = reader.Number(kMarkerSize, kLengthSize);
  if (length < kLengthSize || !reader.Holds(kMarkerSize, length)) return {};
  const auto payload = segments.subspan(kMarkerSize + kLengthSize, length - kLengthSize);
  segments = segments.subspan(kMarkerSize + length);
  return payload;
}

Resolution JfifResolution(const ByteReader& jfif) {
  constexpr double kCentimetresPerInch = 2.54;
  if (!jfif.Holds(kJfifUnitOffset, 5)) return {};
  const std::uint32_t unit = jfif.Number(kJfifUnitOffset, 1);
  const int x = static_cast<int>(jfif.Number(kJfifUnitOffset + 1, 2));
  const int y = static_cast<int>(jfif.Number(kJfifUnitOffset + 3, 2));
  if (unit == kAspectRatio && x == 1 && y == 1) return {};  // What most encoders write when they know no resolution.
  if (unit == kPerCentimetre) return {RoundToInt(x * kCentimetresPerInch), RoundToInt(y * kCentimetresPerInch)};
  return {x, y};
}

class ExifReader {
 public:
  ExifReader(std::span<const std::uint8_t> payload, Resolution known) : resolution_(known) {
    if (payload.size() < kExifName.size() + kTiffHeaderSize) return;
    tiff_.bytes = payload.subspan(kExifName.size());
    tiff_.littleEndian = tiff_.bytes[0] == 'I' && tiff_.bytes[1] == 'I';
    ReadIfd(tiff_.Number(4, 4));
  }

  Resolution resolution() const { return resolution_; }

 private:
  // Last entry first, so that the first of two equal tags stands.
  void ReadIfd(std::size_t offset) {
    if (directoriesLeft_ == 0 || !tiff_.Holds(offset, 2)) return;
    --directoriesLeft_;
    const std::size_t count = tiff_.Number(offset, 2);
    const std::size_t entries = offset + 2;
    if (!tiff_.Holds(entries, count * kEntrySize)) return;
    for (std::size_t i = count; i-- > 0;) ApplyTag(entries + i * kEntrySize);
  }

  void ApplyTag(std::size_t entry) {
    const std::uint32_t tag = tiff_.Number(entry, 2);
    const std::uint32_t type = tiff_.Number(entry + 2, 2);
    const std::size_t offset = tiff_.Number(entry + 8, 4);
    if (tag == kExifDirectory) ReadIfd(offset);
    if (type != kRational || !tiff_.Holds(offset, 8)) return;
    if (tag == kXResolution) resolution_.x = DotsPerInch(offset);
    if (tag == kYResolution) resolution_.y = DotsPerInch(offset);
  }

  int DotsPerInch(std::size_t rational) const {
    const double numerator = tiff_.Number(rational, 4);
    const double denominator = tiff_.Number(rational + 4, 4);
    return denominator == 0 ? Resolution::kUnknown : TruncToInt(numerator / denominator);
  }

  ByteReader tiff_;
  Resolution resolution_;
  int directoriesLeft_ = 16;  // A sound file has two; a corrupt one may point back at itself.
};

void AppendNumber(Bytes& bytes, std::size_t number, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(number >> shift));
}

// A big-endian TIFF block with four empty texts and the resolution.
Bytes ResolutionTiffBlock(Resolution resolution) {
  constexpr std::array kTextTags{kRightsNotice, kSoftware, kMake, kImageDescription};
  constexpr std::size_t kEntryCount = kTextTags.size() + 2;
  constexpr std::size_t kValueArea = kTiffHeaderSize + 2 + kEntryCount * kEntrySize + 4;
  constexpr std::uint32_t kDenominator = 1000;
  constexpr std::uint32_t kDpiForZero = 200;

  Bytes block{'M', 'M', 0, 42};
  AppendNumber(block, kTiffHeaderSize, 4);
  AppendNumber(block, kEntryCount, 2);
  Bytes values;
  const auto addEntry = [&](Tag tag, EntryType type) {
    AppendNumber(block, tag, 2);
    AppendNumber(block, type, 2);
    AppendNumber(block, 1, 4);
    AppendNumber(block, kValueArea + values.size(), 4);
  };
  for (const Tag tag : kTextTags) {
    addEntry(tag, kAscii);
    values.push_back('\0');
  }
  for (const auto& [tag, dpi] : {std::pair(kXResolution, resolution.x), std::pair(kYResolution, resolution.y)}) {
    addEntry(tag, kRational);
    const std::uint32_t numerator = (dpi == 0 ? kDpiForZero : static_cast<std::uint32_t>(dpi)) * kDenominator;
    AppendNumber(values, numerator, 4);
    AppendNumber(values, kDenominator, 4);
  }
  AppendNumber(block, 0, 4);  // No further directory.
  block.insert(block.end(), values.begin(), values.end());
  return block;
}

Bytes WriteExifSegment(Resolution resolution) {
  constexpr std::size_t kSegmentSize = 400;
  Bytes segment;
  AppendNumber(segment, kExifMarker, kMarkerSize);
  AppendNumber(segment, kSegmentSize - kMarkerSize, kLengthSize);
  std::ranges::copy(kExifName, std::back_inserter(segment));
  std::ranges::copy(ResolutionTiffBlock(resolution), std::back_inserter(segment));
  segment.resize(kSegmentSize);
  return segment;
}

}  // namespace

Resolution ParseHeaders(std::span<const std::uint8_t> jpeg) {
  std::span<const std::uint8_t> segments = jpeg.subspan(std::min(kMarkerSize, jpeg.size()));
  const Resolution fromJfif = JfifResolution({TakeSegment(segments, kJfifMarker)});
  return ExifReader(TakeSegment(segments, kExifMarker), fromJfif).resolution();
}

void WriteResolution(Bytes& jpeg, Resolution resolution) {
  constexpr std::size_t kJfifPayload = 2 * kMarkerSize + kLengthSize;
  Bytes densities{kPerInch};
  AppendNumber(densities, resolution.x, 2);
  AppendNumber(densities, resolution.y, 2);
  std::ranges::copy(densities, jpeg.begin() + kJfifPayload + kJfifUnitOffset);

  const Bytes exif = WriteExifSegment(resolution);
  jpeg.insert(jpeg.begin() + kJfifPayload + kJfifPayloadSize, exif.begin(), exif.end());
}

}  // namespace kcv
