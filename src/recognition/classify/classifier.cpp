// Finding lines is the expensive step, so it is done once: the photograph is brought to the size and orientation of the
// first template of its shape, and those lines are scored against every template of that shape.
#include "recognition/classify/classifier.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/geometry.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/rotation.h"
#include "platform/message_box.h"
#include "recognition/classify/layout_score.h"
#include "recognition/classify/title_colour.h"

namespace kcv {
namespace {

constexpr double kToleranceShare = 0.025;  // Of a template's longer side.

std::vector<LayoutTemplate> layoutTemplates;

// A template whose shape fits the photograph. A nearly square one fits both ways.
struct Candidate {
  const LayoutTemplate* layout;
  bool fitsUpright;
  bool fitsSideways;
};

// How the observed lines are laid on a template's. Of equal scores, the earlier pose wins.
enum class Pose { kAsLying, kUpsideDown, kTransposed, kTransposedUpsideDown };

struct Match {
  float score;
  Pose pose;
  const LayoutTemplate* layout;
};

std::vector<Candidate> FindCandidates(cv::Size size, const std::vector<LayoutTemplate>& templates) {
  const float ratio = static_cast<float>(size.aspectRatio());
  std::vector<Candidate> candidates;
  for (const LayoutTemplate& layout : templates) {
    const Candidate candidate{&layout, IsSameShape(ratio, layout.ratio), IsSameShape(1.0 / ratio, layout.ratio)};
    if (candidate.fitsUpright || candidate.fitsSideways) candidates.push_back(candidate);
  }
  return candidates;
}

cv::Mat FitToTemplate(const cv::Mat& image, const Candidate& candidate) {
  const cv::Size size = candidate.layout->size;
  if (!candidate.fitsSideways) return Resize(image, size);
  return RotateEnlarge(Resize(image, {size.height, size.width}), -90);
}

Ruling LongestFirst(Ruling ruling) {
  std::ranges::stable_sort(ruling.vertical, std::greater(), &LayoutLine::len);
  std::ranges::stable_sort(ruling.horizontal, std::greater(), &LayoutLine::len);
  return ruling;
}

Match DecideTicketLayout(const Ruling& observed, cv::Size size, const std::vector<Candidate>& candidates) {
  const Ruling transposed{Transposed(observed.vertical), Transposed(observed.horizontal)};
  std::vector<Match> matches;
  for (const auto& [layout, fitsUpright, fitsSideways] : candidates) {
    const int tolerance = TruncToInt(std::max(layout->size.width, layout->size.height) * kToleranceShare);
    const LayoutScore score = ScoreLayoutLines(observed, size, layout->ruling, tolerance);
    matches.push_back({score.asLying, Pose::kAsLying, layout});
    matches.push_back({score.upsideDown, Pose::kUpsideDown, layout});
    if (fitsUpright && fitsSideways) {
      const LayoutScore second = ScoreLayoutLines(transposed, {size.height, size.width}, layout->ruling, tolerance);
      matches.push_back({second.asLying, Pose::kTransposed, layout});
      matches.push_back({second.upsideDown, Pose::kTransposedUpsideDown, layout});
    }
  }
  return std::ranges::min(matches, {}, [](const Match& match) { return std::pair(match.score, match.pose); });
}

// Where the matched template's title lies in a picture of this size; empty when it has none there.
cv::Rect TitleArea(const Match& match, cv::Size size) {
  const cv::Rect2d share = match.layout->titleRect;
  const cv::Rect area = ClipRect({TruncToInt(size.width * share.x), TruncToInt(size.height * share.y),
                                  TruncToInt(size.width * share.width), TruncToInt(size.height * share.height)},
                                 size);
  return match.pose == Pose::kUpsideDown ? cv::Rect(cv::Point(size) - area.br(), area.size()) : area;
}

std::string NameWithTitleColour(const Match& match, const cv::Mat& ticket) {
  const LayoutTemplate& layout = *match.layout;
  if (layout.titleColours.size() < 2) return layout.name;
  const cv::Rect title = TitleArea(match, ticket.size());
  if (title.empty()) {
    ShowMessageBox("未能找到标题", "警告");
    return layout.name;
  }
  return layout.name + std::to_string(MatchTitleColorCount(layout.titleColours, ticket(title)));
}

}  // namespace

std::optional<std::string> RecognizeTicketLayout(const cv::Mat& image, const std::vector<LayoutTemplate>& templates) {
  if (image.empty()) return std::nullopt;
  const std::vector<Candidate> candidates = FindCandidates(image.size(), templates);
  if (candidates.empty()) return std::nullopt;
  const cv::Mat ticket = FitToTemplate(image, candidates.front());
  return NameWithTitleColour(DecideTicketLayout(LongestFirst(FindRuling(ticket)), ticket.size(), candidates), ticket);
}

std::optional<std::string> ClassifyTicketImage(const cv::Mat& image, const std::filesystem::path& templateFile) {
  if (layoutTemplates.empty()) layoutTemplates = ReadLayoutTemplates(templateFile);
  return RecognizeTicketLayout(image, layoutTemplates);
}

}  // namespace kcv
