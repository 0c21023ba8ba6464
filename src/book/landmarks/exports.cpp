/*
 * Entry points that run the page search and write each page's cleaned edges into the caller's
 * record.
 */
#include <kcv/book.h>

#include "book/landmarks/finder.h"
#include "book/landmarks/record.h"
#include "book/stretch/cleaning.h"
#include "core/guard.h"

using namespace kcv;

namespace {

void Deliver(const std::optional<Landmarks>& found, LandmarkRecord* record) {
  // A page that is not found leaves its record untouched. A null record discards the result,
  // though the search has run by then.
  if (!found || record == nullptr) return;
  // Cleaning comes before the conversion to whole pixels, so it still sees fractions.
  WriteCurves(*record, ConvertPoints<EdgeCurves>(CleanLandmarkCurves(*found), TruncToPoint));
}

}  // namespace

int kcvBookStretch_Getlandamarks(KImage* left, KImage* right, LandmarkRecord* leftRecord, LandmarkRecord* rightRecord) {
  WithImage(left, [&](const cv::Mat& photo) { Deliver(FindPageLandmarks(photo, PageSide::kLeft), leftRecord); });
  WithImage(right, [&](const cv::Mat& photo) { Deliver(FindPageLandmarks(photo, PageSide::kRight), rightRecord); });
  // Zero comes back whether or not a page was found.
  return 0;
}

int kcvBookStretch_Getlandamarks_double(KImage* spread, LandmarkRecord* leftRecord, LandmarkRecord* rightRecord) {
  WithImage(spread, [&](const cv::Mat& photo) {
    const auto [left, right] = FindSpreadLandmarks(photo);
    Deliver(left, leftRecord);
    Deliver(right, rightRecord);
  });
  return 0;
}
