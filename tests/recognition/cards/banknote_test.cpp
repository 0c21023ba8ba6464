/*
 * Draws banknotes, lays them tilted on a desk and passes the photographs to kcvOTR_RMB. Each
 * result is judged by the red label on the returned note and by the serial number crop that the
 * call leaves as 1.jpg in the DriveD folder.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "core/image_file.h"
#include "core/matrix.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/tickets.h"

namespace kcv::test {
namespace {

// The folder is made and removed around each test, so a crop found there was written by that test.
class Banknote : public testing::Test {
 protected:
  Banknote() { std::filesystem::create_directory(DriveD()); }
  ~Banknote() override { std::filesystem::remove_all(DriveD()); }

  // The annotated note. The text is always cleared.
  static cv::Mat Read(const cv::Mat& photo) {
    // Filled with a letter so that the check covers all 256 bytes, not just the first.
    std::vector<char> text(256, 'x');
    cv::Mat note = TakePixels(kcvOTR_RMB(Image(photo), text.data()));
    EXPECT_THAT(text, testing::Each('\0'));
    return note;
  }

  static cv::Mat Serial() { return ReadImageFile(DriveD() / "1.jpg"); }

  const cv::Rect feature_{89, 54, 163, 185};
};

// Cropping to the pure red pixels makes two labels comparable wherever they were placed.
cv::Mat RedLettering(const cv::Mat& picture) {
  cv::Mat red;
  cv::inRange(picture, cv::Scalar(0, 0, 255), cv::Scalar(0, 0, 255), red);
  return red(cv::boundingRect(red));
}

// Draws the denomination afresh and compares lettering only. A missing note is reported before its
// pixels are touched.
testing::AssertionResult IsLabelled(const cv::Mat& note, const std::string& denomination) {
  cv::Mat label(60, 100, CV_8UC3, cv::Scalar::all(255));
  cv::putText(label, denomination, {10, 40}, cv::FONT_HERSHEY_SIMPLEX, 1, {0, 0, 255}, 2);
  if (note.empty()) return testing::AssertionFailure() << "no note";
  return SamePixels(RedLettering(note), RedLettering(label));
}

TEST_F(Banknote, IsNamedByItsColourAndHasItsSerialNumberCropped) {
  const struct {
    const char* denomination;
    int hue;
    cv::Rect feature;
    cv::Rect serial;
    double degrees;
  } cases[] = {
      {"100", 170, {89, 54, 163, 185}, {70, 680, 380, 44}, 0}, {"50", 90, {84, 51, 165, 179}, {60, 600, 360, 44}, 3},
      {"20", 10, {82, 61, 170, 185}, {80, 596, 340, 44}, -4},  {"10", 110, {103, 77, 164, 178}, {90, 620, 350, 48}, 8},
      {"5", 130, {85, 46, 169, 176}, {70, 510, 360, 52}, -2},  {"1", 40, {80, 69, 171, 179}, {64, 556, 344, 48}, 1},
  };
  for (const auto& [denomination, hue, feature, serial, degrees] : cases) {
    SCOPED_TRACE(denomination);
    const cv::Mat note = Read(OnDesk(DrawBanknote(hue, feature, serial), degrees));
    KeepPicture(denomination, note);
    EXPECT_TRUE(IsLabelled(note, denomination));
    const cv::Mat crop = Serial();
    // The crop has half the drawn size: 380 by 44 gives about 190 by 22.
    ASSERT_NEAR(crop.cols, serial.width / 2, 3);
    ASSERT_NEAR(crop.rows, serial.height / 2, 3);
    cv::Mat marks;
    // The background counts as a component too, hence the one taken off; the ten characters must
    // remain separate.
    EXPECT_EQ(cv::connectedComponents(AsGray(crop) < 128, marks) - 1, 10);
  }
}

TEST_F(Banknote, KeepsTheExpectedWindowWithoutMarksAndIsAHundredWithoutColour) {
  // Hue 90 made a 50 in the table above, but gray leaves no hue to go by.
  EXPECT_TRUE(IsLabelled(Read(AsGray(OnDesk(DrawBanknote(90, feature_, {}), 2))), "100"));
  EXPECT_EQ(Serial().size(), cv::Size(198, 37));
}

TEST_F(Banknote, IsBrightenedWhenATintHidesItsFeatureBlock) {
  cv::Mat note = DrawBanknote(130, feature_, {});
  // This gray covers the feature block's area as well, so the block has to be painted after it.
  note(cv::Rect(60, 30, 300, 320)) = cv::Scalar::all(125);
  note(feature_) = cv::Scalar(16, 0, 5);
  EXPECT_TRUE(IsLabelled(Read(OnDesk(note, 2)), "5"));
}

TEST_F(Banknote, NeedsItsFeatureBlockButNoDrive) {
  // First a block 200 wide instead of 163, then one of the right size but 120 pixels too far
  // right.
  EXPECT_TRUE(Read(OnDesk(DrawBanknote(170, {89, 54, 200, 185}, {}), 2)).empty());
  EXPECT_TRUE(Read(OnDesk(DrawBanknote(170, feature_ + cv::Point(120, 0), {}), 2)).empty());
  EXPECT_TRUE(Read(cv::Mat(1, 1, CV_8UC3, 200)).empty());
  EXPECT_TRUE(Serial().empty());

  // This removes only an empty folder, which it is, since no serial number was written.
  std::filesystem::remove(DriveD());
  const cv::Mat photo = OnDesk(DrawBanknote(170, feature_, {}), 2);
  EXPECT_FALSE(kcvOTR_RMB(Image(photo), nullptr));
  EXPECT_FALSE(Read(photo).empty());
  EXPECT_FALSE(std::filesystem::exists(DriveD()));
}

}  // namespace
}  // namespace kcv::test
