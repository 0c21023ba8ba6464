/*
 * Times page operations on the standard page and on damaged variants of it. The helpers build
 * preparation functions, so drawing and turning stay outside the timed call. A row passes when its
 * call gives a handle or true, whatever the pixels look like; only the kcvCompare rows expect a
 * particular verdict.
 */
#include <kcv/ops.h>

#include "row.h"
#include "support/blemishes.h"

namespace kcv::bench {
namespace {

using namespace test;

cv::Mat PunchedPage() { return Punched(StandardPage(), {{110, 1280}, {110, 2228}}, 35); }
cv::Mat PageOnDarkBed() { return OnDarkBed(StandardPage(), 0.92, 1); }
cv::Mat DustyPage() { return Punched(StandardPage(), {{150, 300}, {900, 120}, {2350, 1700}, {1200, 3400}}, 3); }

auto PunchHold(bool fillWhite) {
  // Captures by value, since the row runs from main, after this function has returned.
  return OnImage(PunchedPage, [=](KImage* page) { return kcvPunchHold(page, true, fillWhite, 0, 0, 0); });
}

auto FillBorder(int mode) {
  return OnImage(PageOnDarkBed, [=](KImage* page) { return kcvFillBorder(page, 20, 0, mode, 255, 255, 255); });
}

// The standard page against another shot of it, which has been turned by `degrees`.
auto Compare(double degrees, bool same) {
  // Each trial makes both handles anew. std::function needs a callable that it can copy, so shared
  // pointers hold them and keep them alive until the trial ends.
  return [=] {
    const cv::Mat& pixels = StandardPage();
    const auto first = std::make_shared<Image>(pixels);
    const auto second = std::make_shared<Image>(Skewed(pixels, degrees));
    // Memory is measured against one of the two pages. Compare(0.1, false) passes when kcvCompare
    // returns false.
    return Trial{pixels.total() * pixels.elemSize(),
                 [=] { return kcvCompare(*first, *second, 50, nullptr, 0) == same; }};
  };
}

const Rows kRows{
    {"kcvOptimalThreshold", 0.5, OnImage(StandardPage, kcvOptimalThreshold)},
    {"kcvAdaptiveThreshold", 1, OnImage(StandardPage, kcvAdaptiveThreshold)},
    {"kcvBernsenThreshold", 4, OnImage(StandardPage, kcvBernsenThreshold)},
    {"kcvRotateImage", 1.5, OnImage(StandardPage, [](KImage* page) { return kcvRotateImage(page, 1.5F); })},
    {"kcvRotateImage, quarter", 1.5, OnImage(StandardPage, [](KImage* page) { return kcvRotateImage(page, 90); })},
    {"kcvPunchHold, white", 1, PunchHold(true)},
    {"kcvPunchHold, inpaint", 1, PunchHold(false)},
    {"kcvWaterMark2", 2,
     OnImage(StandardPage,
             [](KImage* page) { return kcvWaterMark2(page, "CONFIDENTIAL", "Arial", 0, 255, 0, 0, 96, 2); })},
    {"kcvCompare, same", 2, Compare(0, true)},
    {"kcvCompare, moved", 2, Compare(0.1, false)},
    {"kcvFillBorder, colour", 5, FillBorder(0)},
    {"kcvFillBorder, paper", 5, FillBorder(1)},
    {"kcvFillBorder, mirror", 5, FillBorder(-1)},
    {"kcvRmoveDust", 6, OnImage(DustyPage, [](KImage* page) { return kcvRmoveDust(page, 0, 40); })},
    {"kcvTextEnhancementBW", 9,
     OnImage(StandardPage, [](KImage* page) { return kcvTextEnhancementBW(page, 1, false); })},
};

}  // namespace
}  // namespace kcv::bench
