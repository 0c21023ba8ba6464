/*
 * Times tone corrections, each on a fresh copy of the standard page, with OnPage binding the
 * settings that follow the image.
 */
#include <kcv/tone.h>

#include "row.h"

namespace kcv::bench {
namespace {

using namespace test;

// Times `call(image, arguments...)` on the standard page.
template <class Call, class... Arguments>
std::function<Trial()> OnPage(Call call, Arguments... arguments) {
  // The settings are captured by copy because the row runs after OnPage has returned.
  return OnImage(StandardPage, [=](KImage* image) { return call(image, arguments...); });
}

// The standard page is not blank, so true from kcvDetectBlankPage has to count as a failure.
bool HasContent(KImage* image) { return !kcvDetectBlankPage(image, 0); }

const Rows kRows{
    {"kcvGamaCorrection", 0.5, OnPage(kcvGamaCorrection, 2.2F)},
    {"kcvTextEnhancement", 1, OnPage(kcvTextEnhancement)},
    {"kcvAdjustLevelAuto", 1, OnPage(kcvAdjustLevelAuto)},
    {"kcvBackGroundSmooth", 1, OnPage(kcvBackGroundSmooth, false)},
    {"kcvImageStretch", 1.5, OnPage(kcvImageStretch, 124, 255, 10, 1.0F, 1.0F)},
    {"kcvDetectBlankPage", 1.5, OnPage(HasContent)},
    {"kcvHalftone", 1.5, OnPage(kcvHalftone, 3, 0, 0, 0)},
    {"kcvBrightBalance", 4, OnPage(kcvBrightBalance, 0)},
    {"kcvColorEnhance", 4, OnPage(kcvColorEnhance)},
    {"kcvImgAdjust", 8, OnPage(kcvImgAdjust, 0, 200, 120, 110)},
};

}  // namespace
}  // namespace kcv::bench
