// The ticket is the largest light region that nearly fills its minimum-area rectangle. The search runs on a copy with
// a black margin, which closes the outline of a ticket that touches the photograph's edge.
#include "recognition/otr/extraction.h"

#include <algorithm>
#include <optional>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/rotation.h"
#include "ops/threshold.h"

namespace kcv {
namespace {

constexpr double kSideMargin = 0.1;  // Of the photograph's width.
constexpr double kTopMargin = 0.3;   // Of its height.
constexpr int kSmallestTicketDivisor = 40;
constexpr double kOuterBand = 0.05;  // Of the padded picture; a ticket's centre does not lie there.
constexpr double kLeastFill = 0.8;

int BoxArea(const cv::RotatedRect& box) { return TruncToInt(cv::Size2d(box.size).area()); }

bool IsClearOfOuterBand(double position, int extent) {
  return position > kOuterBand * extent && position < extent - kOuterBand * extent;
}

bool IsWellFilled(const Contour& contour, const cv::RotatedRect& box) {
  return static_cast<float>(TruncToInt(cv::contourArea(contour) + 0.5)) / BoxArea(box) > kLeastFill;
}

std::optional<cv::RotatedRect> FindTicketBox(const cv::Mat& padded) {
  const int smallestArea = padded.size().area() / kSmallestTicketDivisor;
  std::optional<cv::RotatedRect> best;
  for (const Contour& contour :
       FindContours(BlockAdaptiveThresholdMat(padded), cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE)) {
    if (cv::boundingRect(contour).area() <= smallestArea) continue;  // Far cheaper, and never the smaller box.
    const cv::RotatedRect box = MinAreaRect(contour);
    const bool qualifies = BoxArea(box) > smallestArea && IsClearOfOuterBand(box.center.x, padded.cols) &&
                           IsClearOfOuterBand(box.center.y, padded.rows) && IsWellFilled(contour, box);
    if (qualifies && (!best || box.size.area() > best->size.area())) best = box;
  }
  return best;
}

// The box once it is turned level about its centre, less its outermost pixels, and moved into the picture.
cv::Rect LevelledCut(const cv::RotatedRect& box, cv::Size picture) {
  const int width = std::min(TruncToInt(box.size.width) - 1, picture.width);
  const int height = std::min(TruncToInt(box.size.height) - 1, picture.height);
  const int x = TruncToInt(box.center.x - box.size.width / 2.0 + 1);
  const int y = TruncToInt(box.center.y - box.size.height / 2.0 + 1);
  return {std::clamp(x, 0, picture.width - width), std::clamp(y, 0, picture.height - height), width, height};
}

// `box` is in the coordinates of the padded picture, but only the ticket's own pixels are computed.
cv::Mat CutLevel(const cv::Mat& photo, cv::Point margin, const cv::RotatedRect& box) {
  const cv::Rect cut = LevelledCut(box, photo.size() + cv::Size(2 * margin));
  cv::Matx23d turn = cv::getRotationMatrix2D(box.center - cv::Point2f(margin), box.angle, 1);
  turn(0, 2) += margin.x - cut.x;
  turn(1, 2) += margin.y - cut.y;
  cv::Mat ticket;
  cv::warpAffine(photo, ticket, turn, cut.size());
  return ticket;
}

TicketPlacement PlacementOf(const cv::RotatedRect& box, cv::Point margin, cv::Size photo) {
  const Quad2f corners = Shifted(Corners(box), -cv::Point2f(margin));
  return {box.angle, TruncToQuad(corners), static_cast<float>(BoxArea(box)) / photo.area()};
}

ExtractedTicket InLandscape(ExtractedTicket ticket) {
  if (ticket.image.rows <= ticket.image.cols) return ticket;
  const float turn = ticket.placement.angle >= 0 ? -90 : 90;
  ticket.image = RotateEnlarge(ticket.image, turn);
  ticket.placement.angle += turn;
  return ticket;
}

cv::Mat PaddedGray(const cv::Mat& photo, cv::Point margin) {
  cv::Mat padded;
  cv::copyMakeBorder(AsGray(photo), padded, margin.y, margin.y, margin.x, margin.x,
                     cv::BORDER_CONSTANT | cv::BORDER_ISOLATED);
  return padded;
}

}  // namespace

ExtractedTicket ExtractTicket(const cv::Mat& photo) {
  const cv::Point margin = TruncToPoint({photo.cols * kSideMargin, photo.rows * kTopMargin});
  const std::optional<cv::RotatedRect> box = FindTicketBox(PaddedGray(photo, margin));
  if (!box) return {photo, {}};
  return InLandscape({CutLevel(photo, margin, *box), PlacementOf(*box, margin, photo.size())});
}

}  // namespace kcv
