// Templates are measured in the pixels of a photograph of 2592 x 1944, so every photograph is first brought to that
// size. The ticket is cut out in landscape; one that covers more than half of the photograph is taken to be a portrait
// form. That leaves two ways up, and each template of the ticket's size is scored on both.
#include "recognition/otr/recognition.h"

#include <cmath>
#include <numbers>

#include "core/image_file.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/rotation.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "recognition/otr/extraction.h"
#include "recognition/otr/scoring.h"

namespace kcv {
namespace {

constexpr int kWorkingLongSide = 2592;
constexpr int kWorkingShortSide = 1944;
constexpr double kPortraitCoverage = 0.5;
constexpr double kLeastSizeRatio = 0.91;
constexpr double kGreatestSizeRatio = 1.09;

cv::Mat AtWorkingSize(const cv::Mat& photo) {
  const cv::Size size = photo.cols > photo.rows ? cv::Size(kWorkingLongSide, kWorkingShortSide)
                                                : cv::Size(kWorkingShortSide, kWorkingLongSide);
  return photo.size() == size ? photo : Resize(photo, size);
}

cv::Mat TurnedClockwise(const cv::Mat& ticket, int quarterTurns) {
  return quarterTurns == 0 ? ticket : RotateEnlarge(ticket, -90.0F * quarterTurns);
}

// One way up of the ticket.
struct Orientation {
  int quarterTurns = 0;
  cv::Size size;
  std::vector<cv::Rect> blobs;
};

Orientation Orient(const cv::Mat& gray, int quarterTurns) {
  const cv::Mat turned = TurnedClockwise(gray, quarterTurns);
  return {quarterTurns, turned.size(), FindTicketBlobRects(turned)};
}

bool IsAboutAsLong(double templateSide, int ticketSide) {
  const double ratio = templateSide / ticketSide;
  return ratio >= kLeastSizeRatio && ratio <= kGreatestSizeRatio;
}

struct Candidate {
  const TicketTemplate* form = nullptr;
  int quarterTurns = 0;
  float score = 0;
};

// Ties go to the earlier template, then to the smaller turn.
std::optional<Candidate> MatchOrientations(const ExtractedTicket& ticket,
                                           const std::vector<TicketTemplate>& templates) {
  const cv::Mat gray = AsGray(ticket.image);
  const int firstTurn = ticket.placement.coverage > kPortraitCoverage ? 1 : 0;
  const std::array orientations{Orient(gray, firstTurn), Orient(gray, firstTurn + 2)};

  std::optional<Candidate> best;
  for (const TicketTemplate& form : templates) {
    for (const auto& [quarterTurns, size, blobs] : orientations) {
      if (!IsAboutAsLong(form.width, size.width) || !IsAboutAsLong(form.height, size.height)) continue;
      const float score = ScoreTemplateItems(form.items, blobs);
      if (score > (best ? best->score : 0)) best = {&form, quarterTurns, score};
    }
  }
  return best;
}

// Null when the template cannot tell.
const TicketIdentity* Identify(const cv::Mat& upright, const TicketTemplate& form) {
  if (form.sameTickets.empty()) return &form.identity;
  if (form.backgroundRects.empty()) return nullptr;
  return CheckSameTicketBackground(upright, form.backgroundRects.front()) ? &form.sameTickets.front() : &form.identity;
}

cv::Point2d InTemplatePixels(cv::Point2d fraction, const TicketTemplate& form) {
  return {form.width * fraction.x, form.height * fraction.y};
}

// The corner that is the top left one to the reader of a ticket that lies turned by `angle`.
cv::Point TopLeftCorner(const Quad& corners, double angle) {
  constexpr std::array kCornerByQuadrant{1, 0, 3, 2};
  const double counterClockwise = angle > 0 ? 360 - angle : -angle;
  return corners[kCornerByQuadrant[TruncToInt(counterClockwise / 90) % 4]];
}

cv::Point InPhotograph(cv::Point2d onTicket, const Quad& corners, float angle) {
  const double radians = static_cast<float>((angle < 0 ? angle + 360.0 : angle) * std::numbers::pi / 180);
  const cv::Point2d offset = TruncToPoint({onTicket.x * std::cos(radians) - onTicket.y * std::sin(radians),
                                           onTicket.x * std::sin(radians) + onTicket.y * std::cos(radians)});
  return TruncToPoint(offset + cv::Point2d(TopLeftCorner(corners, angle)));
}

void SaveCrop(const cv::Mat& upright, const TicketTemplate& form, const CropRegion& region, const std::string& path) {
  const cv::Point from = TruncToPoint(InTemplatePixels(region.topLeft, form));
  const cv::Point to = TruncToPoint(InTemplatePixels(region.bottomRight, form));
  if (to.x >= upright.cols || to.y >= upright.rows) {
    RemoveFile(path);  // Or the host would take the previous ticket's crop for this one's.
    return;
  }
  const cv::Rect crop = ClipRect(RectFromEdges(from.x, from.y, to.x, to.y), upright.size());
  if (!crop.empty() && path.size() > 1) WriteImageFile(path, upright(crop));
}

}  // namespace

std::optional<TicketMatch> RecognizeTicket(const cv::Mat& photo, const std::vector<TicketTemplate>& templates,
                                           const CropPaths& cropPaths) {
  const ExtractedTicket ticket = ExtractTicket(AtWorkingSize(photo));
  const std::optional<Candidate> best = MatchOrientations(ticket, templates);
  if (!best) return std::nullopt;

  const TicketTemplate& form = *best->form;
  const cv::Mat upright = TurnedClockwise(ticket.image, best->quarterTurns);
  const TicketIdentity* identity = Identify(upright, form);
  if (identity == nullptr) {
    ShowMessageBox("请框选背景区域");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < cropPaths.size(); ++i) SaveCrop(upright, form, identity->crops[i], cropPaths[i]);

  const float angle = ticket.placement.angle - 90.0F * best->quarterTurns;
  const cv::Point stamp = InPhotograph(InTemplatePixels(identity->stampPoint, form), ticket.placement.corners, angle);
  return TicketMatch{best->score, angle, stamp, identity->name};
}

}  // namespace kcv
