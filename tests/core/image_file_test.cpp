/*
 * Saves, loads and decodes images through the kcv functions and compares pixels, resolution and
 * file bytes with known values. Except for the CMYK one, the JPEG tests start from kPage:
 * WithHeaders takes its encoded bytes and swaps the JFIF segment for those that Jfif and Exif
 * build, and Load and DpiOf read the result back. The later tests cover other formats and failing
 * saves. Tests that write files do so in a TempFolder of their own, so they share nothing but the
 * constant page.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <opencv2/imgcodecs.hpp>

#include "core/matrix.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/image.h"
#include "support/page.h"
#include "support/temp_folder.h"

namespace kcv::test {
namespace {

// The start-of-image marker takes 2 bytes and the JFIF segment 18, its marker of 2 plus the stated
// length of 16. WithHeaders relies on the encoder putting that segment first and without a
// thumbnail.
constexpr int kJfifEnd = 20;

// A width of 400 makes each eighth a whole 50 pixels, and the unequal paper channels let a swap of
// blue and red show.
const cv::Mat kPage = DrawTextPage({400, 304}, {.paper = {200, 225, 245}, .lines = 8});

Image Load(const Bytes& jpeg) { return Image(kcvLoadJpgBuf(jpeg.data(), static_cast<int>(jpeg.size()))); }

// A failed load gives (-1, -1), so that a comparison fails instead of reading through a null
// image.
cv::Point DpiOf(const Image& image) { return image ? cv::Point(image->xDpi, image->yDpi) : cv::Point(-1, -1); }

Bytes operator+(Bytes head, const Bytes& tail) {
  std::ranges::copy(tail, std::back_inserter(head));
  return head;
}

// The page's JPEG with these segments in place of its JFIF segment.
Bytes WithHeaders(const Bytes& segments) {
  const Bytes jpeg = EncodeJpeg(kPage);
  return Bytes{0xFF, 0xD8} + segments + Bytes(jpeg.begin() + kJfifEnd, jpeg.end());
}

Bytes Jfif(std::uint8_t unit, std::uint8_t x, std::uint8_t y) {
  return {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, unit, 0, x, 0, y, 0, 0};
}

// Little-endian, with the rational 500 / 2 at offset 8 and a directory of one entry at offset 16.
Bytes Exif(int tag, std::uint8_t type, std::uint8_t offset) {
  // Offsets count from the byte-order mark 'II', 10 bytes into the segment. The length 38 covers
  // all 40 bytes but the marker, which leaves 30 bytes for header, rational and directory.
  const Bytes head{0xFF, 0xE1, 0, 38, 'E', 'x',  'i', 'f', 0, 0, 'I', 'I', 42,
                   0,    16,   0, 0,  0,   0xF4, 1,   0,   0, 2, 0,   0,   0};
  return head + Bytes{1, 0, std::uint8_t(tag), std::uint8_t(tag >> 8), type, 0, 1, 0, 0, 0, offset, 0, 0, 0};
}

TEST(JpegFile, KeepsPixelsChannelsAndResolution) {
  const TempFolder folder;
  for (const cv::Mat& pixels : {kPage, ToGrayMatrix(kPage)}) {
    const Image image(pixels);
    ASSERT_TRUE(kcvSaveImage((folder / "a.JPG").c_str(), image, 200, 300, 100));
    const Image loaded(kcvLoadImage((folder / "a.JPG").c_str(), 0, 0));
    // The tolerance of 30 for colour leaves room for JPEG's loss, yet stays below the 45 between
    // the paper's blue and red.
    EXPECT_TRUE(SamePixels(loaded.Pixels(), pixels, pixels.channels() == 1 ? 2 : 30));
    EXPECT_EQ(DpiOf(loaded), cv::Point(200, 300));

    // A first resolution of -1 keeps both values that the image was loaded with, so the 600 has no
    // effect.
    ASSERT_TRUE(kcvSaveImage((folder / "b.jpg").c_str(), loaded, -1, 600, 50));
    EXPECT_EQ(DpiOf(Load(*ReadFile(folder / "b.jpg"))), cv::Point(200, 300));
  }
}

TEST(JpegFile, IsTheCodecsOutputPlusOneExifSegment) {
  const TempFolder folder;
  ASSERT_TRUE(kcvSaveImage((folder / "a.jpg").c_str(), Image(kPage), 0, 150, 90));

  Bytes exif{0xFF, 0xE1, 1, 0x8E, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 6};
  // The directory starts at 8 and takes 2 + 6 * 12 + 4 bytes, so its values start at 86: four
  // one-byte strings, then rationals at 90 and 98. They hold 200000 / 1000 and 150000 / 1000: the
  // 0 passed for x stays 0 in JFIF but becomes 200 here.
  exif = exif + Bytes{0x82, 0x98, 0, 2, 0, 0, 0, 1, 0, 0, 0, 86} + Bytes{1, 0x31, 0, 2, 0, 0, 0, 1, 0, 0, 0, 87} +
         Bytes{1, 0x0F, 0, 2, 0, 0, 0, 1, 0, 0, 0, 88} + Bytes{1, 0x0E, 0, 2, 0, 0, 0, 1, 0, 0, 0, 89} +
         Bytes{1, 0x1A, 0, 5, 0, 0, 0, 1, 0, 0, 0, 90} + Bytes{1, 0x1B, 0, 5, 0, 0, 0, 1, 0, 0, 0, 98} + Bytes(8, 0) +
         Bytes{0, 0x03, 0x0D, 0x40, 0, 0, 0x03, 0xE8} + Bytes{0, 0x02, 0x49, 0xF0, 0, 0, 0x03, 0xE8};
  // Zeros pad the segment to its stated length, 0x18E = 398, plus the 2 bytes of the marker.
  exif.resize(400);
  EXPECT_EQ(ReadFile(folder / "a.jpg"), WithHeaders(Jfif(1, 0, 150) + exif));
}

TEST(JpegFile, StatesItsResolutionInJfifOrExif) {
  // What neither header states stays at 96, and EXIF overrides JFIF for one axis at a time.
  // Densities per centimetre are rounded after conversion: 118 * 2.54 = 299.7 gives 300. Tags 282
  // and 283 are the x and y resolution, here 500 / 2 = 250. An 8-byte rational at offset 23 would
  // end at 31, one past the 30 bytes available. Tag 34665 points to a further directory, here to
  // offset 16, its own, so a reader that follows it blindly would never finish.
  const struct {
    const char* what;
    Bytes headers;
    cv::Point dpi;
  } cases[] = {
      {"no headers", {}, {96, 96}},
      {"an aspect ratio only", Jfif(0, 1, 1), {96, 96}},
      {"densities without a unit", Jfif(0, 72, 200), {72, 200}},
      {"per centimetre", Jfif(2, 118, 59), {300, 150}},
      {"EXIF alone", Exif(283, 5, 8), {96, 250}},
      {"EXIF over JFIF", Jfif(1, 72, 72) + Exif(282, 5, 8), {250, 72}},
      {"not a rational", Jfif(1, 72, 72) + Exif(282, 3, 8), {72, 72}},
      {"a value beyond the segment", Jfif(1, 72, 72) + Exif(282, 5, 23), {72, 72}},
      {"a directory that holds itself", Jfif(1, 72, 72) + Exif(34665, 4, 16), {72, 72}},
  };
  for (const auto& [what, headers, dpi] : cases) EXPECT_EQ(DpiOf(Load(WithHeaders(headers))), dpi) << what;
}

TEST(JpegFile, DecodesAtEighthsOfItsSize) {
  const TempFolder folder;
  WriteFile(folder / "a.jpg", EncodeJpeg(kPage));
  // The result is the smallest eighth that reaches the requested width: 110 needs three eighths,
  // 150. The full size is the upper limit and also the answer to a negative width; the height of 7
  // plays no part.
  for (const auto& [requested, width] : {std::pair(100, 100), {110, 150}, {1, 50}, {9000, 400}, {-5, 400}}) {
    EXPECT_EQ(TakePixels(kcvLoadImage((folder / "a.jpg").c_str(), requested, 7)).cols, width);
  }
}

TEST(JpegFile, FailsWhenCutShortOrTooLargeButNotForStrayBytes) {
  const Bytes jpeg = EncodeJpeg(kPage);
  const Bytes half(jpeg.begin(), jpeg.begin() + std::ssize(jpeg) / 2);
  Bytes huge = jpeg;
  // Height and width follow the marker, length and precision of the frame header, 5 bytes in. Both
  // become 0xF0F0 = 61680, which libjpeg itself still accepts.
  std::fill_n(std::ranges::search(huge, Bytes{0xFF, 0xC0}).begin() + 5, 4, 0xF0);

  testing::internal::CaptureStderr();
  // libjpeg merely warns about missing data and fills in the rest, so the loader has to treat that
  // as a failure. The half with an end marker shows that checking for the marker is not enough.
  for (const Bytes& bad : {half, half + Bytes{0xFF, 0xD9}, huge, Bytes{0xFF, 0xD8}, Bytes{1}, Bytes{}}) {
    EXPECT_FALSE(Load(bad)) << bad.size();
  }
  // Stray bytes between segments also cause just a warning, but no pixel is lost, so this load
  // must succeed.
  EXPECT_TRUE(SamePixels(Load(WithHeaders(Jfif(1, 9, 9) + Bytes{1, 2, 3})).Pixels(), Load(jpeg).Pixels()));
  const TempFolder folder;
  WriteFile(folder / "half.jpeg", half);
  EXPECT_FALSE(kcvLoadImage((folder / "half.jpeg").c_str(), 0, 0));
  EXPECT_FALSE(kcvLoadImage((folder / "missing.png").c_str(), 0, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(JpegFile, InCmykBecomesColour) {
  jpeg_compress_struct state{};
  jpeg_error_mgr errors{};
  state.err = jpeg_std_error(&errors);
  jpeg_create_compress(&state);
  // libjpeg writes into this buffer as long as the output fits; otherwise it would allocate
  // another and leave this one incomplete. The zeros behind the end marker are passed to Load as
  // well.
  Bytes jpeg(4096);
  unsigned char* output = jpeg.data();
  unsigned long size = jpeg.size();
  jpeg_mem_dest(&state, &output, &size);
  state.image_width = state.image_height = 1;
  state.input_components = 4;
  state.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&state);
  jpeg_start_compress(&state, TRUE);
  // Each value says how much ink is missing, so a colour is its value times black / 255: red 255 *
  // 200 / 255 = 200, green 128 * 200 / 255 = 100, blue 0.
  JSAMPLE inkAbsent[] = {255, 128, 0, 200};
  JSAMPROW row = inkAbsent;
  jpeg_write_scanlines(&state, &row, 1);
  jpeg_finish_compress(&state);
  jpeg_destroy_compress(&state);

  EXPECT_TRUE(SamePixels(Load(jpeg).Pixels(), cv::Mat(1, 1, CV_8UC3, {0, 100, 200}), 2));
}

TEST(OtherFiles, AreLosslessAndLoadAsColourAt96Dpi) {
  const TempFolder folder;
  for (const char* name : {"a.png", "a.BMP", "a.tif", "a.jp2", "a.pbm", "a.pgm", "a.ppm"}) {
    for (const cv::Mat& pixels : {kPage, ToGrayMatrix(kPage)}) {
      ASSERT_TRUE(kcvSaveImage((folder / name).c_str(), Image(pixels), 300, 300, 1)) << name;
      // With a height of 0 the requested width of 100 is ignored and the full size comes back.
      EXPECT_TRUE(SamePixels(TakePixels(kcvLoadImage((folder / name).c_str(), 100, 0)), AsColour(pixels))) << name;
    }
  }
  // This mixed spelling is not handled like "jpg" or "JPG": the image is resized to exactly 33 x
  // 44 and the saved 300 DPI are not read.
  ASSERT_TRUE(kcvSaveImage((folder / "a.Jpg").c_str(), Image(kPage), 300, 300, 90));
  const Image resized(kcvLoadImage((folder / "a.Jpg").c_str(), 33, 44));
  EXPECT_EQ(resized.Pixels().size(), cv::Size(33, 44));
  EXPECT_EQ(DpiOf(resized), cv::Point(96, 96));
}

TEST(Saving, ReportsEveryFailureAndSparesTheOldFile) {
  const TempFolder folder;
  const Image tooWideForJpeg(kcvCreate(70000, 1, 1, 0, 0, 0));
  for (const char* name : {"old.jpg", "old.unknown"}) {
    WriteText(folder / name, "precious");
    // One save fails on the width, which is beyond what JPEG can hold, the other on the extension.
    // Neither may touch the file before that is known.
    EXPECT_FALSE(kcvSaveImage((folder / name).c_str(), tooWideForJpeg, 96, 96, 90));
    EXPECT_EQ(ReadText(folder / name), "precious");
  }
  const Image dot(kcvCreate(1, 1, 1, 0, 0, 0));
  for (const char* name : {"full.jpg", "full.png", "full.bmp"}) {
    // Opening /dev/full succeeds but writing to it fails. A one-pixel file can sit in a buffer
    // until it is flushed, so errors at that late point have to be reported too.
    std::filesystem::create_symlink("/dev/full", folder / name);
    EXPECT_FALSE(kcvSaveImage((folder / name).c_str(), dot, 96, 96, 90)) << name;
  }
  EXPECT_FALSE(kcvSaveImage((folder / "no/folder.jpg").c_str(), dot, 96, 96, 90));
  EXPECT_FALSE(kcvSaveImage(nullptr, dot, 96, 96, 90));
}

}  // namespace
}  // namespace kcv::test
