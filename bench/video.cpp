#include <vector>

#include <kcv/document.h>

#include "row.h"
#include "support/sheets.h"

namespace kcv::bench {
namespace {

using namespace test;

const Sheet kSheet{{960, 540}, {600, 840}, 10};
// The edge stage takes no rectangle at this tilt for right-angled, so segmentation has to find it.
const Sheet kSheetToSegment{{960, 540}, {600, 840}, 5};

// Starts on the empty mat, shows a frame with each sheet in turn, and times the last.
std::function<Trial()> OnLastFrame(const std::vector<Sheet>& film) {
  return [film] {
    const cv::Size size(1920, 1080);
    int seed = 0;
    const auto shot = [&](const std::vector<Sheet>& sheets) {
      return std::make_shared<Image>(Noisy(DrawSheetsOnMat(size, sheets), 3, ++seed));
    };
    KRectRArray found;
    kcvRect_Detect_Video_init(*shot({}));
    for (std::size_t i = 0; i + 1 < film.size(); ++i) kcvRect_Detect_Video(*shot({film[i]}), &found, false);

    return Trial{std::size_t{3} * size.area(), [frame = shot({film.back()}), found]() mutable {
                   return kcvRect_Detect_Video(*frame, &found, false);
                 }};
  };
}

const Rows kRows{
    {"kcvRect_Detect_Video, moving frame", 0.4, OnLastFrame({kSheetToSegment, kSheetToSegment, kSheet})},
    {"kcvRect_Detect_Video, later still frame", 0.4, OnLastFrame({kSheet, kSheet, kSheet})},
    {"kcvRect_Detect_Video, first still frame", kNoTarget, OnLastFrame({kSheet, kSheet})},
    {"kcvRect_Detect_Video, first still frame, segmented", kNoTarget, OnLastFrame({kSheetToSegment, kSheetToSegment})},
};

}  // namespace
}  // namespace kcv::bench
