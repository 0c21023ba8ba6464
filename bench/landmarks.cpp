#include <kcv/book.h>

#include "row.h"
#include "support/book.h"

namespace kcv::bench {
namespace {

using namespace test;

template <BookShot Shot>
cv::Mat HeldBook() {
  return DrawBook({.shot = Shot, .rows = 3000, .thumb = true}).photo;
}

// A photograph in which no page is found comes back at once, at its own size.
template <KImage* (*Flatten)(KImage*)>
bool Flattens(KImage* photo) {
  const Image flat(Flatten(photo));
  return flat != nullptr && flat->height < photo->height;
}

const Rows kRows{
    {"kcvBookStretch_landamarksStretch_left, 2484 x 3000", 8,
     OnImage(HeldBook<BookShot::kLeftPage>, Flattens<kcvBookStretch_landamarksStretch_left>)},
    {"kcvBookStretch_landamarksStretch_double, 4140 x 3000", 14,
     OnImage(HeldBook<BookShot::kSpread>, Flattens<kcvBookStretch_landamarksStretch_double>)},
};

}  // namespace
}  // namespace kcv::bench
