/*
 * Times sheet detection, cropping and deskewing on drawn pages. OnImage draws each scene once and
 * gives every trial a fresh copy. A detector passes only with the exact number of sheets, while
 * the other calls pass when they deliver a result.
 */
#include <kcv/document.h>

#include "core/handles.h"
#include "core/records.h"
#include "document/segment_skew.h"
#include "row.h"
#include "support/sheets.h"

namespace kcv::bench {
namespace {

using namespace test;

const Sheet kLargeSheet{{1240, 1754}, {2100, 2970}, 5, {.lines = 50}};

cv::Mat OneSheet() { return Noisy(DrawSheetsOnMat(kA4At300Dpi, {kLargeSheet}), 3); }

cv::Mat ThreeSheets() {
  return Noisy(
      DrawSheetsOnMat(kA4At300Dpi,
                      {{{1240, 900}, {1900, 1300}, -6}, {{650, 2600}, {800, 1300}, 10}, {{1800, 2550}, {850, 1200}}}),
      3);
}

template <class Detector>
auto Finds(int count, Detector detect) {
  // Too many rectangles fail just like too few: on ThreeSheets, a count of 2 or 4 is a failure.
  return [=](KImage* image) { return detect(image, 0, 0, 0, 0).count == count; };
}

KImage* CutLargeSheet(KImage* image) {
  // The corners come from the drawn sheet, so this row does not depend on a detector.
  const KRectR rect = ToKRectR(RoundToQuad(OutlineOf(kLargeSheet)), 0);
  return kcvCutR2(image, &rect);
}

bool DeskewAsAForm(KImage* image) {
  // The minimum length follows the width: 500 pixels for 2000 columns.
  return !DeskewByLineSegments(MatFromHandle(image), {.minLength = image->width / 4, .minAngle = 1}).empty();
}

const Rows kRows{
    {"kcvDetectRect1", 0.5, OnImage(OneSheet, Finds(1, kcvDetectRect1))},
    {"kcvDetectRectMulti", 8, OnImage(ThreeSheets, Finds(3, kcvDetectRectMulti))},
    {"kcvDetectRectMultiForScanner", 5, OnImage(ThreeSheets, Finds(3, kcvDetectRectMultiForScanner))},
    {"kcvDetectRectMultiForScannerBeta", 7, OnImage(ThreeSheets, Finds(3, kcvDetectRectMultiForScannerBeta))},
    {"kcvAdjustSkew", 2.5, OnImage(StandardPage, kcvAdjustSkew)},
    {"kcvCutR2", 2, OnImage(OneSheet, CutLargeSheet)},
    {"DeskewByLineSegments", 10, OnImage(StandardPage, DeskewAsAForm)},
};

}  // namespace
}  // namespace kcv::bench
