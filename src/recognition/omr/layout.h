// Putting the two pages of an answer sheet together.
#pragma once

#include <filesystem>

#include "recognition/omr/sheet.h"

namespace kcv {

// The page whose header has a sheet code is the front, and the other its back. Two fronts with one code are two
// sheets; two different codes, or none, give no sheet. A file that cannot be read is a back without areas.
OmrSheetList AnalyseOmrLayout(const std::filesystem::path& first, const std::filesystem::path& second);

// Writes each area with its markers drawn in to "OMR_Pages" in the library's folder, if that exists.
void WriteOmrPages(const OmrSheetList& sheets);

}  // namespace kcv
