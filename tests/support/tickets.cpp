/*
 * Draws synthetic tickets, card plates, banknotes and lottery slips, and writes the XML that
 * describes the tickets. A TicketForm feeds both DrawTicket and TicketXml, so the picture and its
 * template agree on size, areas and crops. OnDesk then places a sheet in a camera frame with the
 * matrix from SheetToFrame, which also tells where any point of the sheet ends up.
 */
#include "support/tickets.h"

#include <opencv2/imgproc.hpp>

#include "support/page.h"

namespace kcv::test {
namespace {

const cv::Scalar kDesk(22, 20, 18);
const cv::Rect kBackground(1100, 600, 300, 140);

// `count` blocks in a row, the first and last at the ends of `span`.
void DrawMarks(cv::Mat& image, const cv::Rect& span, int count) {
  // A block takes two thirds of its share of the span. For a width of 400 and ten marks it is 26
  // wide, and the last starts at 374 to end at 400. The count must be at least 2, as the step
  // divides by count - 1.
  const int width = span.width * 2 / (3 * count);
  for (int i = 0; i < count; ++i) {
    image(cv::Rect(span.x + i * (span.width - width) / (count - 1), span.y, width, span.height)) = kInk;
  }
}

void DrawRoundedBlock(cv::Mat& image, const cv::Rect& block, int radius, const cv::Scalar& colour) {
  const cv::Rect core(block.tl() + cv::Point(radius, radius), block.br() - cv::Point(radius, radius));
  cv::rectangle(image, core, colour, cv::FILLED);
  // The stroke is centred on the core's edge, so it reaches one radius outwards to the block's
  // border and its round joins make the corners.
  cv::rectangle(image, core, colour, 2 * radius);
}

}  // namespace

cv::Matx23d SheetToFrame(cv::Size sheet, double degrees, cv::Size frame) {
  cv::Matx23d place = cv::getRotationMatrix2D(cv::Point2f(sheet) / 2, -degrees, 1);
  // The rotation keeps the sheet's centre in place, and the shift then moves that centre to the
  // frame's. A 1600 x 800 sheet in a 2592 x 1944 frame shifts by 496 and 572.
  place(0, 2) += (frame.width - sheet.width) / 2;
  place(1, 2) += (frame.height - sheet.height) / 2;
  return place;
}

cv::Mat OnDesk(const cv::Mat& sheet, double degrees, cv::Size frame) {
  cv::Mat photo;
  cv::warpAffine(sheet, photo, SheetToFrame(sheet.size(), degrees, frame), frame, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 kDesk);

  // Drawing noise for every pixel would take longer than recognising the sheet.
  constexpr int kTile = 648;
  static const cv::Mat grain = Noisy(cv::Mat(kTile, kTile, CV_8UC3, cv::Scalar::all(128)), 2);
  // The grain lies around 128 so that 8 bits hold noise of both signs, and the -128 takes that
  // level off again. Both sides of the frame must be multiples of 648, as 2592 and 1944 are, or
  // the sizes would not match.
  cv::addWeighted(photo, 1, cv::repeat(grain, frame.height / kTile, frame.width / kTile), 1, -128, photo);
  return photo;
}

cv::Mat DrawTicket(const TicketForm& form, bool variant) {
  cv::Mat ticket(form.size, CV_8UC3, kPaper);
  // The tints must cover the fractions written in TicketXml. On a 1600 x 800 form the first spans
  // 800 to 1200 across and 100 to 200 down, which is 0.5 to 0.75 and 0.125 to 0.25.
  const cv::Size eighth = form.size / 8;
  ticket(cv::Rect(4 * eighth.width, eighth.height, 2 * eighth.width, eighth.height)) = kFirstCropTint;
  ticket(cv::Rect(3 * eighth.width, 6 * eighth.height, eighth.width, eighth.height)) = kSecondCropTint;
  for (const cv::Rect& area : form.areas) DrawMarks(ticket, area, area.width / 40);
  if (variant) ticket(cv::Rect(kBackground.x, kBackground.y + 30, kBackground.width, kBackground.height / 2)) = kInk;
  return ticket;
}

std::string TicketXml(const TicketForm& form, const std::string& extra) {
  std::string xml = "<Ticket Name='" + form.name +
                    cv::format("' Width='%d' Height='%d'", form.size.width, form.size.height) +
                    " StampPointX='0.75' StampPointY='0.5'"
                    " TopleftX='0.5' TopleftY='0.125' BottomRightX='0.75' BottomRightY='0.25'"
                    " TopleftX1='0.375' TopleftY1='0.75' BottomRightX1='0.5' BottomRightY1='0.875'>" +
                    extra;
  for (const cv::Rect& area : form.areas) {
    xml += cv::format(
        "<Area><position x='%d' y='%d' Weight='1' Compare='0.8'/>"
        "<Size Width='%d' Height='%d' Weight='1' Compare='0.8'/><ocr/></Area>",
        area.x, area.y, area.width, area.height);
  }
  return xml + "</Ticket>";
}

std::string VariantXml(const std::string& name) {
  return "<SameTicket Name='" + name +
         "' StampPointX='0.25' StampPointY='0.625'"
         " TopleftX='0.375' TopleftY='0.75' BottomRightX='0.5' BottomRightY='0.875'"
         " TopleftX1='0.5' TopleftY1='0.125' BottomRightX1='0.75' BottomRightY1='0.25'/>";
}

std::string BackgroundXml() {
  return cv::format("<BackGround x='%d' y='%d' Width='%d' Height='%d'><PreProcessing/></BackGround>", kBackground.x,
                    kBackground.y, kBackground.width, kBackground.height);
}

TicketForm NumberedForm(int number) {
  // The second area moves down with number % 5 and the third moves right with number / 5, so no
  // two numbers up to 19 share a layout. Number 7 puts them at y 360 and x 870; 20 would push the
  // third to 1620, off the sheet.
  return {"票据" + std::to_string(number),
          {1600, 800},
          {{80, 60, 400, 60}, {100, 220 + 70 * (number % 5), 320, 56}, {700 + 170 * (number / 5), 280, 240, 64}}};
}

cv::Mat DrawCardPlate(const std::vector<int>& blockHeights) {
  cv::Mat plate(kCameraFrame, CV_8UC3, kPaper);
  for (const int y : {60, 1850}) plate(cv::Rect(400, y, 1800, 8)) = kInk;
  for (const int y : blockHeights) {
    for (const int x : {500, 1500}) DrawRoundedBlock(plate, {x, y - 80, 560, 160}, 50, {210, 130, 60});
  }
  return plate;
}

cv::Mat DrawBanknote(int hue, const cv::Rect& feature, const cv::Rect& serial) {
  cv::Mat note(900, 1830, CV_8UC3, cv::Scalar(hue, 25, 235));
  note(feature) = cv::Scalar(hue, 190, 120);
  // The marks come after the conversion because the ink is a BGR colour.
  cv::cvtColor(note, note, cv::COLOR_HSV2BGR);
  if (!serial.empty()) DrawMarks(note, serial, 10);
  DrawMarks(note, {700, 200, 900, 90}, 8);
  return note;
}

cv::Mat DrawLotterySlip(int scale) {
  const cv::Scalar red(20, 20, 120);
  cv::Mat slip(192, 144, CV_8UC3, kPaper);
  slip(cv::Rect(30, 14, 80, 31)) = kInk;
  for (int y = 54; y < 122; y += 14) {
    slip(cv::Rect(12, y, 28, 12)) = kInk;
    for (int x = 46; x < 126; x += 14) slip(cv::Rect(x, y, 10, 12)) = x == 46 && y == 54 ? red : kInk;
  }
  slip(cv::Rect(22, 138, 50, 12)) = red;
  slip(cv::Rect(72, 138, 50, 12)) = kInk;
  // Drawing at one pixel per cell and enlarging without interpolation keeps the cell edges sharp.
  // The noise comes last so that it varies by pixel and not by cell.
  cv::resize(slip, slip, {}, scale, scale, cv::INTER_NEAREST);
  return Noisy(slip, 2);
}

}  // namespace kcv::test
