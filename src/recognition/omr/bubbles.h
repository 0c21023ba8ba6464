// The fields that a candidate fills in with a dark pencil. The readers draw on the strip's `mark`. `cell` is the size
// that bubbles are expected to have.
#pragma once

#include <string>
#include <vector>

#include "recognition/omr/sheet.h"
#include "recognition/omr/template_file.h"

namespace kcv {

// The indices of one question's marked options, ascending.
using Answer = std::vector<int>;

// One answer for each question, grid after grid.
std::vector<Answer> ReadOmrBubbleGrid(OmrRegion& strip, const std::vector<OmrBubbleGrid>& grids, cv::Size cell);

// "ID:", the sheet's ID and ";". The ID comes from a barcode, or else from four rows of ten digit bubbles, and is
// appended to `idText`. When an earlier field has filled that, only a barcode is read, and without one no ID is given.
std::string ReadOmrIdField(OmrRegion& header, const OmrIdField& field, cv::Size cell, std::string& idText);

}  // namespace kcv
