// The fields that an examiner marks in red ink. Both readers take a colour strip and draw on its `mark`.
#pragma once

#include <string>
#include <vector>

#include "recognition/omr/sheet.h"

namespace kcv {

// Check boxes, as in "Type2:1,0,1;". Without boxes there is no semicolon.
std::string ReadOmrType2Field(OmrRegion& strip, const std::vector<StripFraction>& boxes);

// A count bar, as in "Type3:17;". Its cells stand for 26 down to 0; a bar without one clear mark reads 0.
std::string ReadOmrType3Field(OmrRegion& strip);

}  // namespace kcv
