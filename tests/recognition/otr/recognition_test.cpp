#include <cmath>
#include <cstring>
#include <filesystem>

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "core/image_file.h"
#include "core/matrix.h"
#include "recognition/otr/extraction.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/image.h"
#include "support/page.h"
#include "support/temp_folder.h"
#include "support/tickets.h"

namespace kcv::test {
namespace {

using std::filesystem::exists;

class Tickets : public testing::Test {
 protected:
  Tickets() {
    firstCrop_.copy(paths_.path[0], sizeof paths_.path[0]);
    secondCrop_.copy(paths_.path[1], sizeof paths_.path[1]);
  }

  void Load(const std::string& tickets) const {
    WriteText(folder_ / "tickets.xml", "<Tickets>" + tickets + "</Tickets>");
    ASSERT_TRUE(kcvOTR_Read2((folder_ / "tickets.xml").c_str()));
  }

  int Recognise(const cv::Mat& photo) { return kcvOTR_Reco2(Image(photo), name_, paths_, angle_, stamp_); }

  void ExpectPlaced(const TicketForm& form, cv::Point2d stamp, double degrees, cv::Size frame = kCameraFrame) const {
    const cv::Vec2d truth =
        SheetToFrame(form.size, degrees, frame) * cv::Vec3d(stamp.x * form.size.width, stamp.y * form.size.height, 1);
    EXPECT_LT(cv::norm(cv::Vec2d(stamp_.x, stamp_.y) - truth), 5);
    EXPECT_NEAR(std::remainder(angle_ - degrees, 360), 0, 0.2);
  }

  // The tint reaches to within a few pixels of each edge.
  static void ExpectCrop(const std::string& path, cv::Size size, const cv::Scalar& tint) {
    const cv::Mat crop = ReadImageFile(path);
    ASSERT_EQ(crop.size(), size);
    const cv::Mat inner = crop(cv::Rect(4, 4, size.width - 8, size.height - 8));
    EXPECT_TRUE(SamePixels(inner, cv::Mat(inner.size(), CV_8UC3, tint), 12));
  }

  const TempFolder folder_;
  const std::string firstCrop_ = folder_ / "first.bmp";
  const std::string secondCrop_ = folder_ / "second.png";
  KCharPTArr paths_;
  char name_[128] = "untouched";
  float angle_ = 999;
  KPoint stamp_;
};

TEST_F(Tickets, AreNamedPlacedAndCroppedAtAnyAngle) {
  Load(TicketXml(NumberedForm(0)) + TicketXml(NumberedForm(7)) + TicketXml(NumberedForm(13)));
  for (const auto& [number, degrees] : {std::pair(7, 0), {0, 10}, {13, -25}, {7, 90}, {13, 180}, {0, 205}, {7, -100}}) {
    SCOPED_TRACE(degrees);
    const TicketForm form = NumberedForm(number);
    const cv::Mat photo = OnDesk(DrawTicket(form), degrees);
    if (degrees == 205) KeepPicture("photo", photo);
    ASSERT_EQ(Recognise(photo), 0);
    EXPECT_EQ(name_, form.name);
    ExpectPlaced(form, kTicketStamp, degrees);
    ExpectCrop(firstCrop_, {400, 100}, kFirstCropTint);
    ExpectCrop(secondCrop_, {200, 100}, kSecondCropTint);
  }
}

TEST_F(Tickets, AreMeasuredAtTheWorkingSizeAndInPortraitWhenLarge) {
  const TicketForm form{"大票", {1520, 2080}, NumberedForm(3).areas};
  const cv::Size frame(kCameraFrame.height, kCameraFrame.width);
  Load(TicketXml(form));
  for (const double degrees : {4, 177}) {
    SCOPED_TRACE(degrees);
    cv::Mat small;
    cv::resize(AsGray(OnDesk(DrawTicket(form), degrees, frame)), small, frame / 2, 0, 0, cv::INTER_AREA);
    ASSERT_EQ(Recognise(small), 0);
    ExpectPlaced(form, kTicketStamp, degrees, frame);
  }
}

TEST_F(Tickets, AreToldFromTheirVariantsByTheBackground) {
  const TicketForm form = NumberedForm(2);
  const cv::Mat variant = OnDesk(DrawTicket(form, true), 172);
  Load(TicketXml(form, VariantXml("副联") + VariantXml("第三联") + BackgroundXml()));
  ASSERT_EQ(Recognise(variant), 0);
  EXPECT_STREQ(name_, "副联");
  ExpectPlaced(form, kVariantStamp, 172);
  ExpectCrop(firstCrop_, {200, 100}, kSecondCropTint);
  ExpectCrop(secondCrop_, {400, 100}, kFirstCropTint);

  ASSERT_EQ(Recognise(OnDesk(DrawTicket(form), 172)), 0);
  EXPECT_EQ(name_, form.name);

  Load(TicketXml(form, VariantXml("副联")));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Recognise(variant), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "请框选背景区域\n");
}

TEST_F(Tickets, GoToTheFirstOfEqualTemplatesOfFittingSize) {
  const TicketForm form = NumberedForm(0);
  Load(TicketXml({"too wide", {1760, 800}, form.areas}) + TicketXml({"too low", {1600, 720}, form.areas}) +
       TicketXml({"first", {1730, 740}, form.areas}) + TicketXml(form));
  ASSERT_EQ(Recognise(OnDesk(DrawTicket(form), 5)), 0);
  EXPECT_STREQ(name_, "first");
}

TEST_F(Tickets, PassFromAScoreOf055AndAreCroppedEvenBelowIt) {
  const cv::Mat photo = OnDesk(DrawTicket(NumberedForm(0)), 5);
  // The area is blank, so it scores twice its position weight of 11. The second crop reaches the right edge.
  const auto scoring22Of = [](int weights) {
    return cv::format(
        "<t Name='t' Width='1600' Height='800' TopleftX='-0.5' BottomRightX='0.25' BottomRightY='0.5' "
        "BottomRightX1='1'>"
        "<a><p x='600' y='380' Weight='11' Compare='1'/><s Width='9' Height='9' Weight='%d' Compare='1'/><o/></a></t>",
        weights - 11);
  };
  WriteText(secondCrop_, "stale");
  Load(scoring22Of(41));
  EXPECT_EQ(Recognise(photo), -1);
  EXPECT_STREQ(name_, "untouched");
  EXPECT_EQ(angle_, 999);
  EXPECT_EQ(ReadImageFile(firstCrop_).size(), cv::Size(400, 400));
  EXPECT_FALSE(exists(secondCrop_));

  std::memset(paths_.path, 'x', sizeof paths_.path);  // Without terminators.
  Load(scoring22Of(40));
  EXPECT_EQ(Recognise(photo), 0);
}

TEST_F(Tickets, AreNotRecognisedWithoutATicketATemplateOrABuffer) {
  const cv::Mat photo = OnDesk(DrawTicket(NumberedForm(0)), 0);
  Load(TicketXml(NumberedForm(0)));
  EXPECT_EQ(Recognise(cv::Mat(1, 1, CV_8UC1, 40)), -1);
  EXPECT_EQ(kcvOTR_Reco2(nullptr, name_, paths_, angle_, stamp_), -1);
  EXPECT_EQ(kcvOTR_Reco2(Image(photo), nullptr, paths_, angle_, stamp_), -1);

  EXPECT_FALSE(kcvOTR_Read2((folder_ / "missing.xml").c_str()));
  EXPECT_EQ(Recognise(photo), -1);
  EXPECT_FALSE(exists(firstCrop_));
  EXPECT_FALSE(kcvOTR_Read2(nullptr));
}

TEST(TicketExtraction, TakesTheLargestWellFilledRegion) {
  cv::Mat photo(600, 800, CV_8UC1, cv::Scalar(0));
  photo(cv::Rect(20, 20, 140, 140)) = 230;                                          // Too small.
  cv::polylines(photo, Contour{{230, 240}, {230, 50}, {700, 50}}, false, 230, 60);  // An L.
  EXPECT_TRUE(SamePixels(ExtractTicket(photo).image, photo));

  photo(cv::Rect(500, 400, 200, 150)) = 230;
  photo(cv::Rect(0, 400, 300, 200)) = 230;  // In a corner of the photograph.
  const ExtractedTicket ticket = ExtractTicket(photo);
  EXPECT_TRUE(SamePixels(ticket.image, cv::Mat(198, 298, CV_8UC1, 230)));
  EXPECT_EQ(ticket.placement.corners, (Quad{{{0, 599}, {0, 400}, {299, 400}, {299, 599}}}));
}

}  // namespace
}  // namespace kcv::test
