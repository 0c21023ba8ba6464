/*
 * Loads ticket templates for the host and names photographed tickets by them. The templates stay
 * in one list shared by both calls, and each load replaces it. A load must come first, since
 * nothing matches an empty list.
 */
#include <algorithm>
#include <cstring>

#include <kcv/recognition.h>

#include "core/guard.h"
#include "core/records.h"
#include "recognition/otr/recognition.h"

using namespace kcv;

namespace {

static_assert(sizeof(KCharPTArr) == 2564);

constexpr int kRecognised = 0;
constexpr int kNotRecognised = -1;
constexpr double kPassingScore = 0.55;

std::vector<TicketTemplate> loadedTemplates;

CropPaths ToCropPaths(const KCharPTArr& record) {
  const auto bounded = [](const auto& field) { return std::string(field, strnlen(field, sizeof field)); };
  return {bounded(record.path[0]), bounded(record.path[1])};
}

}  // namespace

bool kcvOTR_Read2(const char* path) {
  return Guarded(false, [&] {
    // Cleared before reading, so a failed load leaves no templates instead of the previous ones.
    loadedTemplates.clear();
    auto templates = path == nullptr ? std::nullopt : ReadTicketTemplates(path);
    if (templates) loadedTemplates = std::move(*templates);
    return templates.has_value();
  });
}

int kcvOTR_Reco2(KImage* image, char* outText, KCharPTArr paths, float& angle, KPoint& stampPoint) {
  if (outText == nullptr) return kNotRecognised;
  return WithImage(image, kNotRecognised, [&](const cv::Mat& photo) {
    const std::optional<TicketMatch> match = RecognizeTicket(photo, loadedTemplates, ToCropPaths(paths));
    // By now the crops of a poor match are already written; only the output arguments stay
    // untouched.
    if (!match || match->score < kPassingScore) return kNotRecognised;
    // Fills all 128 bytes, so the name, at most 127, stays terminated.
    std::fill_n(outText, kTicketNameBytes, '\0');
    match->name.copy(outText, kTicketNameBytes - 1);
    angle = match->angle;
    stampPoint = ToKPoint(match->stampPoint);
    return kRecognised;
  });
}
