// Tickets, ID-card plates, banknotes and lottery slips, made of plain blocks and rules.
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv::test {

inline const cv::Size kCameraFrame(2592, 1944);

// Takes a point of a sheet into the camera's frame, with the sheet in the middle and turned clockwise.
cv::Matx23d SheetToFrame(cv::Size sheet, double degrees, cv::Size frame = kCameraFrame);

// The sheet so placed on a dark desk, with sensor noise. The frame is the camera's, either way up.
cv::Mat OnDesk(const cv::Mat& sheet, double degrees, cv::Size frame = kCameraFrame);

struct TicketForm {
  std::string name;
  cv::Size size;
  std::vector<cv::Rect> areas;
};

// The same for every form, as fractions: the stamp point, and two crops, of which the first is pink and the second
// pale blue. A variant has its stamp point elsewhere and its crops exchanged.
inline const cv::Point2d kTicketStamp(0.75, 0.5);
inline const cv::Point2d kVariantStamp(0.25, 0.625);
inline const cv::Scalar kFirstCropTint(215, 215, 250);
inline const cv::Scalar kSecondCropTint(250, 225, 205);

// Print in each area. A variant also has a dark bar across its background region.
cv::Mat DrawTicket(const TicketForm& form, bool variant = false);

// The form's element of a template file; `extra` comes before the areas.
std::string TicketXml(const TicketForm& form, const std::string& extra = "");
std::string VariantXml(const std::string& name);
std::string BackgroundXml();

// Forms of one size, whose areas differ with `number`, from 0 to 19.
TicketForm NumberedForm(int number);

// Rules, and a pair of blue blocks centred at each of the heights.
cv::Mat DrawCardPlate(const std::vector<int>& blockHeights);

// A tinted note with a dark feature block of an OpenCV hue, and ten marks that span `serial` unless that is empty.
cv::Mat DrawBanknote(int hue, const cv::Rect& feature, const cv::Rect& serial);

// 144 x 192 cells of `scale` pixels: a heading, then from row 54 five lines 14 rows apart, each of a label from column
// 12 to 40 and six numbers 14 columns apart from column 46, then a code line from row 138 to 150. The first number and
// the left half of the code line are red.
cv::Mat DrawLotterySlip(int scale);

}  // namespace kcv::test
