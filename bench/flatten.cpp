#include <kcv/book.h>

#include "row.h"
#include "support/book.h"

namespace kcv::bench {
namespace {

using namespace test;

cv::Mat LargePage() { return DrawBook({.rows = 3000}).photo; }

// An unflattened copy has the photo's height, and would be timed as a success.
bool Flatten(KImage* photo) {
  const Image flat(kcvFlatteningResult(photo, 0, -1, false, false));
  return flat != nullptr && flat->height < photo->height;
}

bool EnsureCurve(KImage* photo) {
  LandmarkRecord record;
  return kcvBookStretch_EnsureCurve(photo, &record, -1, false);
}

const Rows kRows{
    {"kcvFlatteningResult, 2484 x 3000", 8, OnImage(LargePage, Flatten)},
    {"kcvBookStretch_EnsureCurve, 2484 x 3000", kNoTarget, OnImage(LargePage, EnsureCurve)},
    {"kcvBookStretch_Enhance", 10, OnImage(StandardPage, kcvBookStretch_Enhance)},
};

}  // namespace
}  // namespace kcv::bench
