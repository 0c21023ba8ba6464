/*
 * Draws codes of several kinds, passes them to kcvRecogCodes and compares the status and text it
 * writes. A status of 1 means a code was read, 0 that none was found, and an untouched -1 that the
 * decoder could not be loaded. The text buffer holds 1024 bytes including the closing zero.
 */
#include "support/barcode.h"

#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "core/matrix.h"
#include "platform/module.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

using Reading = std::pair<int, std::string>;

// The status and the text. Both start out as what no decoder writes.
Reading Recognise(KImage* image, bool thorough = false) {
  std::string text(1024, '?');
  int status = -1;
  kcvRecogCodes(image, text.data(), &status, thorough);
  // When no zero was written, find returns npos and the whole buffer of question marks comes back;
  // the test of the missing decoder relies on that.
  return {status, text.substr(0, text.find('\0'))};
}

cv::Mat Label(BarcodeFormat format, const std::string& text, cv::Size size = {401, 203}) {
  cv::Mat label;
  // Readers need a blank margin around a code to find where it begins and ends.
  cv::copyMakeBorder(DrawCode(format, text, size), label, 60, 60, 60, 60, cv::BORDER_CONSTANT, kPaper);
  return label;
}

TEST(Barcodes, ReadsTheCommonKindsInColourAndInGray) {
  const std::pair<BarcodeFormat, std::string> codes[] = {
      {BarcodeFormat::Code128, "Room 12/b"},   {BarcodeFormat::Code39, "KCV-39"},
      {BarcodeFormat::EAN13, "4006381333931"}, {BarcodeFormat::ITF, "12345678"},
      {BarcodeFormat::QRCode, "答题卡 № 7"},   {BarcodeFormat::DataMatrix, "lot 4711"},
      {BarcodeFormat::PDF417, "boarding 12C"}, {BarcodeFormat::Aztec, "coach 9"}};
  for (const auto& [format, text] : codes) {
    const cv::Mat label = Noisy(Label(format, text), 3);
    EXPECT_EQ(Recognise(Image(label)), Reading(1, text));
    EXPECT_EQ(Recognise(Image(AsGray(label)), true), Reading(1, text));
  }
}

TEST(Barcodes, OnlyTheThoroughSearchFindsOneOnItsSide) {
  // Transposing lays the bars on their side. It also mirrors the code, which does not matter for a
  // linear one, since it can be read from either end.
  const Image sideways(Label(BarcodeFormat::Code128, "2709").t());
  EXPECT_EQ(Recognise(sideways, false), Reading(0, ""));
  EXPECT_EQ(Recognise(sideways, true), Reading(1, "2709"));
}

TEST(Barcodes, ALongTextIsCutBetweenCharacters) {
  // With the closing zero, 1023 bytes are left for text. After 1022 letters one more fits, but a
  // character of three bytes does not, and so is left out whole.
  const std::string start(1022, 'a');
  EXPECT_EQ(Recognise(Image(Label(BarcodeFormat::QRCode, start + "bcd", {500, 500}))), Reading(1, start + 'b'));
  EXPECT_EQ(Recognise(Image(Label(BarcodeFormat::QRCode, start + "卡", {500, 500}))), Reading(1, start));
}

TEST(Barcodes, FindsNothingWithoutACode) {
  // No image counts as nothing found, not as a failure.
  EXPECT_EQ(Recognise(nullptr), Reading(0, ""));
  EXPECT_EQ(Recognise(Image(DrawTextPage({620, 877})), true), Reading(0, ""));
  // Sizes with hardly any rows or columns, where a search could step outside the picture.
  for (const cv::Size size : {cv::Size(1, 1), {2, 3}, {900, 1}, {1, 900}, {900, 2}, {39, 41}}) {
    EXPECT_EQ(Recognise(Image(RandomImage(size, 1)), true), Reading(0, "")) << size;
  }
}

// In a process of its own, since the decoder stays loaded once any test has used it.
TEST(BarcodesDeathTest, AMissingDecoderIsTriedAgainByEachCall) {
  const auto callBeforeAndAfterInstalling = [] {
    const Image label(Label(BarcodeFormat::Code128, "2709"));
    const auto decoder = GetModuleDirectory() / "libdecoder.dll";
    // Renaming hides the decoder without losing it, so that it can be put back while the process
    // is still running.
    const auto aside = GetModuleDirectory() / "libdecoder.aside";
    std::filesystem::rename(decoder, aside);
    testing::internal::CaptureStdout();
    // Both calls have to leave the status and text alone.
    const bool untouched = Recognise(label) == Reading(-1, std::string(1024, '?')) && Recognise(label).first == -1;
    std::filesystem::rename(aside, decoder);
    const bool read = Recognise(label) == Reading(1, "2709");
    // Exactly two messages: one for each failed call and none for the call that succeeds.
    return untouched && read && testing::internal::GetCapturedStdout() == "LoadLibrary failed\nLoadLibrary failed\n";
  };
  // This style starts the program anew for the child, which therefore has no decoder loaded by an
  // earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports its result as the exit code, and _Exit skips the usual cleanup at exit.
  EXPECT_EXIT(std::_Exit(callBeforeAndAfterInstalling() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kcv::test
