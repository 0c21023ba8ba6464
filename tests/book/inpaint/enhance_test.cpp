/*
 * Checks that enhancement strengthens faint detail on a colour page without touching its input,
 * and that gray and empty images are refused with null and a message on stderr.
 */
#include <gmock/gmock.h>

#include <kcv/book.h>

#include "core/matrix.h"
#include "support/checks.h"
#include "support/image.h"

namespace kcv::test {
namespace {

TEST(Enhance, DoublesFaintDetailOfAColourPage) {
  cv::Mat page(60, 60, CV_8UC3, cv::Scalar::all(180));
  page.col(30) = cv::Scalar::all(160);
  const Image image(page);
  const cv::Mat enhanced = AsGray(TakePixels(kcvBookStretch_Enhance(image)));
  ASSERT_EQ(enhanced.size(), page.size());
  // The line is 20 levels darker than the page and should end up 40 darker than the pixels beside
  // it.
  EXPECT_NEAR(enhanced.at<std::uint8_t>(30, 32) - enhanced.at<std::uint8_t>(30, 30), 40, 3);
  EXPECT_NEAR(enhanced.at<std::uint8_t>(30, 35), 180, 1);
  EXPECT_TRUE(SamePixels(image.Pixels(), page));

  for (const Image& refused : {Image(AsGray(page)), Image()}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(kcvBookStretch_Enhance(refused), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("自适应对比度增强函数读入图片有误"));
  }
}

}  // namespace
}  // namespace kcv::test
