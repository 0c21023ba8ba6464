/*
 * Checks the brightness and drawing calls together with the companion module that does their work.
 * InitWith writes a configuration file, has kcvInit read it and removes it again, so it must run
 * before the filters, and its choice holds until the next call. A file that names no module
 * selects the supplied one.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/module.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/image.h"

namespace kcv::test {
namespace {

using Gray = cv::Mat_<std::uint8_t>;

// Calls kcvInit with this configuration file, and returns what it printed.
std::string InitWith(const std::string& configuration) {
  const std::string file = GetModuleDirectory() / "DllXmlParser.vbz";
  WriteText(file, configuration);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(kcvInit());
  std::filesystem::remove(file);
  return testing::internal::GetCapturedStdout();
}

TEST(Companion, TheSuppliedOneAdjustsBrightnessAndContrast) {
  const cv::Mat levels = Gray({1, 3}, {28, 128, 200});
  const Image image(levels);
  for (const char* unusable : {"", "<a><DLL/></a>", "<a><DLL>"}) {
    EXPECT_EQ(InitWith(unusable), "");
    EXPECT_TRUE(SamePixels(TakePixels(kcvLightContrast(image, 100, 100)), levels));
  }
  EXPECT_TRUE(SamePixels(TakePixels(kcvLightContrast(image, 140, 100)), Gray({1, 3}, {79, 179, 251})));
  // Contrast 150 stretches by half around level 128: 200 becomes 128 + 72 * 1.5 = 236, while 28
  // would become -22 and is cut to 0.
  EXPECT_TRUE(SamePixels(TakePixels(kcvLightContrast(image, 100, 150)), Gray({1, 3}, {0, 128, 236})));
  kcvDraw(image, 1, 2);
  EXPECT_TRUE(SamePixels(image.Pixels(), levels));
}

TEST(Companion, AHostsOwnReplacesItAndGetsCopies) {
  const cv::Mat levels = Gray({2, 1}, {7, 9});
  const Image image(levels);
  InitWith("");
  EXPECT_TRUE(Image(kcvLightContrast(image, 100, 100)));

  InitWith("<any><DLL><TalpixFile> Filters </TalpixFile></DLL></any>");
  kcvDraw(image, 3, 4);
  kcvDraw(nullptr, 5, 6);
  // 9 is the second row as kcvfDraw saw it, and 3 and 4 show that the null image never reached it.
  EXPECT_TRUE(SamePixels(TakePixels(kcvLightContrast(image, 10, 20)), Gray({1, 5}, {9, 3, 4, 7, 30})));
  EXPECT_TRUE(SamePixels(image.Pixels(), levels));
  EXPECT_FALSE(kcvLightContrast(image, -1, 0));

  EXPECT_EQ(InitWith("<any><DLL><TalpixFile>Absent</TalpixFile></DLL></any>"), "LoadLibrary failed\n");
  EXPECT_FALSE(kcvLightContrast(image, 100, 100));
}

}  // namespace
}  // namespace kcv::test
