// Nothing that a host passes may end it. Crashes, overruns and leaks are the sanitizers' to find.
#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "library/every_export.h"
#include "support/page.h"
#include "support/temp_folder.h"

namespace kcv::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kLongestCall = 30s;
constexpr long kMostKibibytes = 1'500'000;

// The highest memory use of the whole process so far, which on Linux is in kibibytes. It does not
// fall when memory is released.
long PeakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Black, white and random pictures of extreme shapes, in one and three channels. A side of 70'000
// is more than 16 bits can count. The last picture is the scene itself with the other number of
// channels, for functions that expect a certain one.
std::vector<cv::Mat> OddPictures(const cv::Mat& scene) {
  const cv::Size sizes[] = {{1, 1},   {2, 2},   {3, 7},      {12, 11},    {64, 51},
                            {1, 900}, {900, 1}, {70'000, 2}, {2, 70'000}, {3000, 60}};
  std::vector<cv::Mat> pictures{cv::Mat(90, 120, CV_8UC3, cv::Scalar::all(0)),
                                cv::Mat(90, 120, CV_8UC3, cv::Scalar::all(255))};
  for (const cv::Size size : sizes) {
    for (const int channels : {1, 3}) pictures.push_back(RandomImage(size, channels));
  }
  cv::cvtColor(scene, pictures.emplace_back(), scene.channels() == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_GRAY2BGR);
  return pictures;
}

class AnyInput : public testing::TestWithParam<Export> {
 protected:
  bool Has(Trait trait) const { return (GetParam().traits & trait) != 0; }

  // One call, held to what is promised of every call.
  Outcome Try(const Picture& picture, std::optional<Variation> variation = std::nullopt) {
    // Names the picture and the variation in a failure message, with argument -1 for a call that
    // was not varied.
    SCOPED_TRACE(testing::Message() << picture.pixels.size() << " x " << picture.pixels.channels() << ", argument "
                                    << (variation ? variation->argument : -1) << ", choice "
                                    << (variation ? variation->choice : 0));
    const auto start = std::chrono::steady_clock::now();
    const long peakBefore = PeakKibibytes();
    Host host(picture, variation);
    const Outcome outcome = GetParam().call(host);
    // The variations are known once the call has gone through its arguments, so a plain call has
    // to come before a loop over them.
    variations_ = host.variations();

    EXPECT_TRUE(std::chrono::steady_clock::now() - start < kLongestCall);
    // The peak may stem from an earlier export, so a call fails here only if it raised the peak
    // itself and passed the limit.
    EXPECT_LE(PeakKibibytes(), std::max(peakBefore, kMostKibibytes));
    EXPECT_FALSE(outcome.failed && outcome.changedImage && !Has(kChangesOnFailure));
    return outcome;
  }

  const TempWorkingFolder workingFolder_;  // Texts are also passed empty, which names the working directory.
  const Picture scene_{GetParam().scene()};
  std::vector<Variation> variations_;
};

TEST_P(AnyInput, SucceedsOnItsSceneAndSurvivesEveryArgument) {
  EXPECT_EQ(Try(scene_).failed, Has(kNeedsDisplay));
  // A copy, because Try replaces `variations_` while the loop runs.
  for (const Variation& variation : std::vector(variations_)) Try(scene_, variation);
}

TEST_P(AnyInput, FailsForNoImageAndSurvivesEveryPicture) {
  // A function that takes no image has nothing more to show here. For the others the null handle
  // is tried again below, where failure is demanded.
  if (!Try({scene_.pixels, Picture::Handle::kNull}).tookImage) return;
  for (const auto handle : {Picture::Handle::kNull, Picture::Handle::kReleased, Picture::Handle::kLocalMemory}) {
    EXPECT_TRUE(Try({scene_.pixels, handle}).failed || Has(kNoFailureValue)) << static_cast<int>(handle);
  }
  for (const cv::Mat& pixels : OddPictures(scene_.pixels)) {
    Try({pixels});
    for (const Variation& variation : std::vector(variations_)) {
      // Odd pictures are combined with ordinary variations alone, which limits the number of
      // calls.
      if (variation.ordinary) Try({pixels}, variation);
    }
  }
}

TEST_P(AnyInput, GivesEightThreadsWhatItGivesOne) {
  // Calls that share state in the library may influence each other, so equal results are not
  // expected of them.
  if (Has(kKeepsState)) return;
  const auto digest = [&] {
    Host host(scene_);
    return GetParam().call(host).digest;
  };
  const std::size_t alone = digest();
  std::vector<std::future<std::size_t>> threads(8);
  // Without the launch policy the calls might be put off until get() and run one after another.
  // Each has a Host of its own and shares just the constant scene.
  for (auto& thread : threads) thread = std::async(std::launch::async, digest);
  for (auto& thread : threads) EXPECT_EQ(thread.get(), alone);
}

INSTANTIATE_TEST_SUITE_P(Exports, AnyInput, testing::ValuesIn(EveryExport()), testing::PrintToStringParamName());

TEST(EveryExport, HasARow) {
  std::set<std::string> exported;
  std::ifstream list(EXPORT_LIST);
  for (std::string line; std::getline(list, line);) exported.insert(line.substr(0, line.find(' ')));
  std::set<std::string> rows;
  for (const Export& row : EveryExport()) rows.insert(row.name);
  // Both directions count: an export without a row fails, and so does a row for something not
  // exported. The number below also catches a change made to both lists at once.
  EXPECT_EQ(rows, exported);
  EXPECT_EQ(rows.size(), 128);
}

}  // namespace
}  // namespace kcv::test
