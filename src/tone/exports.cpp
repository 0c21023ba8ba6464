/*
 * Connects the C interface to the tone functions: an entry point takes a handle, and a helper such
 * as NewImageFrom, ChangeImage or WithImage runs a callable on its matrix. Through NewImageFrom
 * the caller gets another image, through ChangeImage a success flag for work done in place. Tables
 * and rectangles that come as raw pointers are tested for null before the image is touched.
 */
#include <algorithm>
#include <span>

#include <kcv/tone.h>

#include "core/guard.h"
#include "core/records.h"
#include "tone/adaptive_contrast.h"
#include "tone/auto_levels.h"
#include "tone/background.h"
#include "tone/blank_page.h"
#include "tone/brightness_balance.h"
#include "tone/contrast_stretch.h"
#include "tone/curves.h"
#include "tone/dropout.h"
#include "tone/effects.h"
#include "tone/filters.h"
#include "tone/halftone.h"
#include "tone/hsl.h"
#include "tone/shadow_highlight.h"

using namespace kcv;

KImage* kcvAdjustLevelAuto(KImage* image) { return NewImageFrom(image, AutoLevels); }

// The adjusted levels also go back into the caller's image, besides being returned as a new one.
KImage* kcvAdjustLevelAutoOrda(KImage* image, int scale, int shift, float upperBend, float lowerBend) {
  return NewImageFrom(image, [&](cv::Mat& page) {
    cv::Mat adjusted = AutoLevelsByPercentiles(page, {scale, shift, upperBend, lowerBend});
    Overwrite(page, adjusted);
    return adjusted;
  });
}

// The digits of `mode` run from the lowest, so 21 applies the text curve and then the steep
// background step. A negative mode turns into a large unsigned number, whose digits then choose
// the stages.
KImage* kcvImageStretch(KImage* image, int mode, int scale, int shift, float upperBend, float lowerBend) {
  return NewImageFrom(image, [&](cv::Mat& page) {
    return imageStretch(page, static_cast<unsigned>(mode), {scale, shift, upperBend, lowerBend});
  });
}

// The 256 in the parameter is not enforced by the language, since an array parameter is a pointer.
// The caller must supply all kLevels entries.
void kcvCurvesAdjustment(KImage* image, const int table[256], int channel) {
  if (table == nullptr) return;
  WithImage(image,
            [&](cv::Mat& page) { ApplyIntLutToChannel(page, std::span<const int, kLevels>(table, kLevels), channel); });
}

// The two unnamed numbers are accepted but have no effect.
KImage* kcvMyCurves(KImage* image, const double* table, int /*x*/, int /*y*/, int channel) {
  if (table == nullptr) return nullptr;
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return ApplyDoubleLutToChannel(page, std::span<const double, kLevels>(table, kLevels), channel);
  });
}

bool kcvGamaCorrection(KImage* image, float gamma) {
  return ChangeImage(image, [&](cv::Mat& page) { return ApplyGamma(page, gamma); });
}

bool kcvLuminanceContrast(KImage* image, double contrast, int brightness) {
  return ChangeImage(image, [&](cv::Mat& page) { return ApplyLuminanceContrast(page, contrast, brightness); });
}

bool kcvTextEnhancement(KImage* image) { return ChangeImage(image, EnhanceText); }

bool kcvBackGroundSmooth(KImage* image, bool soft) {
  return ChangeImage(image,
                     [&](cv::Mat& page) { BrightenBackground(page, soft ? Steepness::kGentle : Steepness::kSteep); });
}

bool kcvBrightBalance(KImage* image, int /*mode*/) {
  return ChangeImage(image, [](cv::Mat& page) { StoreGray(page, NormalizeDocumentGray(page, Lighting::kFlattened)); });
}

bool kcvEnhancement3In1(KImage* image, int ch) {
  return ChangeImage(image, [&](cv::Mat& page) {
    if (ch == 1 || ch == 10) return NormalizeKeepingColour(page, kRed);
    if (ch == 2 || ch == 20) return NormalizeKeepingColour(page, kBlue);
    StoreGray(page, NormalizeDocumentGray(page, Lighting::kAsItIs));
  });
}

bool kcvDetectBlankPage(KImage* image, int threshold) {
  return WithImage(image, false, [&](const cv::Mat& page) { return BlankPageTest(page, threshold); });
}

bool kcvColorEnhance(KImage* image) {
  // Not ChangeImage, because "no image" too is explained on standard error.
  return Guarded(false, [&] {
    cv::Mat page = MatFromHandle(image);
    return EnhanceColorContrast(page);
  });
}

// The neutral values are 180 for `hue` and 100 for `saturation` and `lightness`, which are
// subtracted to get signed shifts.
KImage* kcvImgAdjust(KImage* image, int channel, int hue, int saturation, int lightness) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return AdjustHueSaturationLightness(page, channel, hue, saturation, lightness);
  });
}

KImage* kcvColorBlance(KImage* image, int red, int green, int blue) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return ScaleColorChannels(page, red, green, blue); });
}

// The page is adjusted first and then handed back itself as the result, with no copy made here.
KImage* kcvShadowHighlight(KImage* image, int shadow, int highlight) {
  return NewImageFrom(image, [&](cv::Mat& page) {
    AdjustShadowHighlight(page, shadow, highlight);
    return page;
  });
}

// With 0 for `enhance`, a narrow range gets no lift, but a wide one still brings its own: a range
// of 80 reaches 40 to each side and lifts by (40 - 30) * 3 = 30.
void kcvColorDropout(KImage* image, int hue, int range) {
  WithImage(image, [&](cv::Mat& page) { DropOutColorRange(page, hue, range, 0); });
}

bool kcvRemoveRED(KImage* image) { return ChangeImage(image, RemoveRed); }

KImage* kcvUnsharp(KImage* image, float radius, int amountPercent, int /*threshold*/) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return UnsharpMask(page, radius, amountPercent); });
}

bool kcvDeScreen(KImage* image) { return ChangeImage(image, DescreenByBlur); }

// The braces fill HalftoneSettings by position, so `filterThreshold` becomes its `dropOutMargin`.
// Reordering that struct would silently swap these values.
KImage* kcvHalftone(KImage* image, int channel, int pattern, int edgeLevel, int filterThreshold) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return halftone(page, {channel, pattern, edgeLevel, filterThreshold});
  });
}

// Any int may be cast to Effect; a number without an enumerator passes through the switch in
// ApplyEffect and gives the page back unchanged.
KImage* kcvPSEffect(KImage* image, int effect) {
  return NewImageFrom(image, [&](cv::Mat& page) { return ApplyEffect(page, static_cast<Effect>(effect)); });
}

// `rect` is this call's own copy, so its address stays valid until the other function returns.
bool kcvPSEffectEx(KImage* image, int effect, KRect rect) { return kcvPSEffectEx2(image, effect, &rect, 1); }

bool kcvPSEffectEx2(KImage* image, int effect, const KRect* rects, int count) {
  if (rects == nullptr) return false;
  return ChangeImage(image, [&](cv::Mat& page) {
    // Stops at the first rectangle that fails, and those done before it stay changed. A negative
    // count is taken as 0, and with no rectangles the answer is true.
    return std::ranges::all_of(std::span(rects, std::max(count, 0)), [&](const KRect& rect) {
      return ApplyEffectInside(page, static_cast<Effect>(effect), ToRect(rect));
    });
  });
}
