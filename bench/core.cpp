/*
 * Times the decoding of the standard page from memory; memory is measured against the decoded
 * pixels, not the JPEG's size.
 */
#include "row.h"

namespace kcv::bench {
namespace {

using namespace test;

Trial LoadStandardPage() {
  return {StandardPage().total() * StandardPage().elemSize(), [&jpeg = StandardPageJpeg()] {
            return Image(kcvLoadJpgBuf(jpeg.data(), static_cast<int>(jpeg.size()))) != nullptr;
          }};
}

const Rows kRows{{"kcvLoadJpgBuf", 1.5, LoadStandardPage}};

}  // namespace
}  // namespace kcv::bench
