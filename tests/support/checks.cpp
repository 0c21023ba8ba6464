/*
 * Compares pictures byte by byte and stores them under the running test's name. Both comparisons
 * ask SameShape first, because OpenCV's array operations need equal sizes and types; two empty
 * pictures count as different.
 */
#include "support/checks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <opencv2/imgcodecs.hpp>

namespace kcv::test {
namespace {

bool SameShape(const cv::Mat& a, const cv::Mat& b) {
  return !a.empty() && a.size() == b.size() && a.type() == b.type();
}

}  // namespace

testing::AssertionResult SamePixels(const cv::Mat& actual, const cv::Mat& expected, int tolerance) {
  if (!SameShape(actual, expected)) {
    return testing::AssertionFailure() << "got " << actual.size() << " with " << actual.channels() << " channels, not "
                                       << expected.size() << " with " << expected.channels();
  }
  const double difference = cv::norm(actual, expected, cv::NORM_INF);
  if (difference <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << 100 * DifferingFraction(actual, expected) << " % of the bytes differ, by up to "
                                     << difference;
}

double DifferingFraction(const cv::Mat& actual, const cv::Mat& expected) {
  if (!SameShape(actual, expected)) return 1;
  // Split into single channels, the mask holds 255 for each byte that differs: 3 of 12 bytes give
  // a mean of 63.75, hence 0.25.
  return cv::mean(actual.reshape(1) != expected.reshape(1))[0] / 255;
}

void KeepPicture(const std::string& name, const cv::Mat& picture) {
  const char* folder = std::getenv("KCV_PICTURES");
  if (folder == nullptr || picture.empty()) return;
  // Needs a running test, since GoogleTest has no current test info outside one.
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string(test.test_suite_name()) + '.' + test.name() + '.' + name + ".png";
  // Names of parameterised tests contain slashes, which would be taken for folders.
  std::ranges::replace(file, '/', '-');
  std::filesystem::create_directories(folder);
  cv::imwrite(std::filesystem::path(folder) / file, picture);
}

}  // namespace kcv::test
