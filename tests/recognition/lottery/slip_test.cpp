/*
 * Sends drawn lottery slips through kcvLotteryRect, which fills arrays with the edges of the
 * number grid, saves crops to a folder and returns whether the slip was upside down. Most tests
 * paint over part of the slip to take away one feature and see which outputs disappear. The last
 * two cover the search for bands of ink and the drawing of text at the positions in such arrays.
 */
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "core/image_file.h"
#include "recognition/lottery/bands.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "support/temp_folder.h"
#include "support/tickets.h"

namespace kcv::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class LotterySlip : public testing::Test {
 protected:
  // Columns can be negative, so neither 0 nor -1 could mark an entry as unwritten.
  static constexpr int kUnset = INT_MIN;

  // Leaves only the entries that were written.
  bool Locate(const cv::Mat& slip) {
    // Both arrays are larger than any result expected here; whatever the call does not write is
    // erased again, and the rest keeps its order.
    rows_.assign(24, kUnset);
    columns_.assign(71, kUnset);
    const bool turned = kcvLotteryRect(Image(slip), folder_.path().c_str(), rows_.data(), columns_.data());
    std::erase(rows_, kUnset);
    std::erase(columns_, kUnset);
    return turned;
  }

  // The file shows that region of the upright slip, to within a few pixels.
  void ExpectCrop(const std::string& name, const cv::Rect& region) const {
    const cv::Mat crop = ReadImageFile(folder_ / name);
    KeepPicture(name, crop);
    ASSERT_NEAR(crop.cols, region.width, 1) << name;
    ASSERT_NEAR(crop.rows, region.height, 1) << name;
    cv::Mat mismatch;
    double least = 0;
    // Two pixels less on each side leave the crop room to slide within the region, so a small
    // shift does not count as a difference.
    const cv::Mat inner = crop(cv::Rect(2, 2, crop.cols - 4, crop.rows - 4));
    cv::matchTemplate(slip_(region), inner, mismatch, cv::TM_SQDIFF);
    cv::minMaxLoc(mismatch, &least);
    // The root of the mean squared difference per channel, which allows for the losses of JPEG.
    EXPECT_LT(std::sqrt(least / (3 * inner.total())), 10) << name;

    cv::Mat red;
    cv::inRange(crop, cv::Scalar(0, 0, 100), cv::Scalar(40, 40, 140), red);
    EXPECT_GT(cv::countNonZero(red.colRange(0, red.cols / 2)), 2000) << name;
  }

  const TempFolder folder_;
  cv::Mat slip_ = DrawLotterySlip(5);
  std::vector<int> rows_;
  std::vector<int> columns_;
};

TEST_F(LotterySlip, GivesItsGridAndCrops) {
  EXPECT_FALSE(Locate(slip_));
  EXPECT_THAT(rows_, ElementsAre(267, 330, 400, 470, 540, 612));
  // The first column edge is negative and the digit crop starts at the next one, 212. Its height
  // is the distance between the outer rows, 612 - 267 = 345.
  EXPECT_THAT(columns_, ElementsAre(-57, 212, 287, 357, 427, 497));
  ExpectCrop("code.jpg", {0, 685, 719, 70});
  ExpectCrop("digit.jpg", {212, 267, 420, 345});
}

TEST_F(LotterySlip, GivesUprightCropsWhenUpsideDown) {
  cv::Mat turned;
  cv::rotate(slip_, turned, cv::ROTATE_180);
  EXPECT_TRUE(Locate(turned));
  // Positions are in the picture as passed in, not in the upright crops: the outer rows mirror
  // each other, as 267 + 692 and 612 + 347 are both 959.
  EXPECT_THAT(rows_, ElementsAre(347, 410, 480, 550, 620, 692));
  EXPECT_THAT(columns_, ElementsAre(-87, 147, 217, 287, 357, 427));
  ExpectCrop("code.jpg", {0, 685, 719, 70});
  ExpectCrop("digit.jpg", {212, 267, 420, 345});
}

// Labels one working pixel wider leave an odd gap before the numbers, whose middle is taken in whole working pixels.
TEST_F(LotterySlip, SeparatesColumnsInWholeWorkingPixels) {
  // A working pixel is five of the slip's, so each strip is one working pixel wide; the five
  // strips start at 270, 340, 410, 480 and 550.
  for (int y = 54; y < 122; y += 14) slip_(cv::Rect(200, 5 * y, 5, 60)) = kInk;
  EXPECT_FALSE(Locate(slip_));
  EXPECT_THAT(columns_, ElementsAre(-57, 212, 287, 357, 427, 497));
}

TEST_F(LotterySlip, HasNoDigitCropWithoutAWideColumn) {
  // Wipes out the labels left of the numbers. The column edges and the code line are still found,
  // but the digit crop is not written.
  slip_(cv::Rect(0, 260, 150, 360)) = kPaper;
  EXPECT_FALSE(Locate(slip_));
  EXPECT_EQ(columns_.size(), 6);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "code.jpg"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "digit.jpg"));
}

TEST_F(LotterySlip, IsNotUpsideDownWithoutACodeLine) {
  // Has to come before the ink below, which reaches into these rows.
  slip_.rowRange(660, 800) = kPaper;
  slip_(cv::Rect(150, 220, 400, 15)) = kInk;   // Bands now end at the quarter line
  slip_(cv::Rect(150, 725, 400, 100)) = kInk;  // and at the three-quarter line.
  EXPECT_FALSE(Locate(slip_));
  EXPECT_EQ(rows_.size(), 6);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "code.jpg"));
}

TEST_F(LotterySlip, GivesNothingWithoutAGrid) {
  slip_.rowRange(260, 620) = kPaper;
  for (const cv::Mat& slip : {slip_, cv::Mat(300, 200, CV_8UC1, 240), RandomImage({1, 1}, 3)}) {
    EXPECT_FALSE(Locate(slip));
    // The folder stays empty as well, so no crop is saved from a slip that was not understood.
    EXPECT_TRUE(rows_.empty() && columns_.empty() && std::filesystem::is_empty(folder_.path()));
  }
}

TEST(SlipBands, EndWhereBothEdgesMoveAndSplitWhereOneJumpsTwice) {
  // One row of ink each, as first and last column. In the first band the left edge jumps from 12
  // to 40 and then from 40 to 70, so the band is split at row 3.
  const std::pair<int, int> spans[] = {{10, 90}, {12, 90}, {40, 90}, {70, 90}, {70, 95},  // One band, split.
                                       {20, 60},                                          // Dropped.
                                       {20, 60}, {20, 20},                                // One pixel reaches the edge.
                                       {50, 55}, {50, 55}, {50, 55}};                     // Never closed.
  cv::Mat ink(std::size(spans), 100, CV_8UC1, 255);
  for (int y = 0; const auto& [first, last] : spans) ink.row(y++).colRange(first, last + 1) = 0;
  // Left, top, right and bottom. Both halves of the split band keep its full width from 10 to 95
  // and share row 3. The last band's right edge becomes 99, the edge of the picture.
  EXPECT_THAT(FindSlipBands(ink),
              ElementsAre(FieldsAre(10, 0, 95, 3), FieldsAre(10, 3, 95, 4), FieldsAre(20, 6, 99, 7)));
}

TEST(LotteryText, IsGreenAndPlacedAndSizedByTheArrays) {
  const cv::Mat paper(300, 400, CV_8UC3, kPaper);
  const Image slip(paper);
  // Takes the arrays by value and finds the letter by its pure green, so only the text and not the
  // paper is measured.
  const auto letterBox = [&](std::array<int, 2> rows, std::array<int, 2> columns) {
    cv::Mat green;
    cv::inRange(TakePixels(kcvLotteryDraw(slip, "H", rows.data(), columns.data())), cv::Scalar(0, 255, 0),
                cv::Scalar(0, 255, 0), green);
    return cv::boundingRect(green);
  };
  const cv::Rect atOrigin = letterBox({0, 100}, {0, 60});
  EXPECT_NEAR(atOrigin.height, 0.69 * 75, 2);  // The height of a capital.
  // A negative first column is passed over and the text starts at the second, 60. When both are
  // negative, as below, it goes to 200, 150 and the row is not used either.
  EXPECT_EQ(letterBox({30, 100}, {-40, 60}), atOrigin + cv::Point(60, 30));
  EXPECT_EQ(letterBox({30, 100}, {-40, -60}), atOrigin + cv::Point(200, 150));
  EXPECT_TRUE(SamePixels(slip.Pixels(), paper));
}

}  // namespace
}  // namespace kcv::test
