// Reading a whole sheet against a template.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recognition/omr/sheet.h"
#include "recognition/omr/template_file.h"

namespace kcv {

struct OmrResult {
  std::string idText;
  std::string resultText;
  std::vector<cv::Mat> fieldImages;  // One for each field but the ID fields.
};

// Nothing unless the fields use up the sheet's strips exactly, with both strips of a count field in one area.
std::optional<OmrResult> BuildOmrResultText(const OmrSheet& sheet, const OmrTemplateFields& fields);

// Writes the sheet's areas and its field images, named after its ID, into those subfolders of `folder` that exist.
void WriteOmrImages(const std::filesystem::path& folder, const OmrSheet& sheet, const OmrResult& result);

}  // namespace kcv
