// The template of an answer sheet, which says what each strip holds. docs/answer-sheets.md describes the file.
#pragma once

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "recognition/omr/sheet.h"

namespace kcv {

// The header strip, whose layout is the same on every sheet.
struct OmrIdField {
  // Measured on a header of this size.
  static constexpr float kWidth = 838;
  static constexpr float kHeight = 169;

  StripFraction sheetCodeRect{409 / kWidth, 50 / kHeight, 119 / kWidth, 119 / kHeight};
  StripFraction idBarcodeRect{555 / kWidth, 61 / kHeight, 284 / kWidth, 99 / kHeight};
  StripFraction idDigitRect{598 / kWidth, 87 / kHeight, 225 / kWidth, 58 / kHeight};
};

// Which way the options of one question run. The questions run the other way.
enum class OptionDirection { kDown, kAcross };

struct OmrBubbleGrid {
  StripFraction region;
  OptionDirection direction = OptionDirection::kDown;
  int questions = 0;
  int options = 0;
};

struct OmrAnswerGroup {
  std::vector<OmrBubbleGrid> grids;
};

struct OmrCheckGroup {
  std::vector<StripFraction> boxes;
};

// Takes two strips: the count bar, and below it the written answer that the count belongs to.
struct OmrCountField {};

using OmrField = std::variant<OmrIdField, OmrAnswerGroup, OmrCheckGroup, OmrCountField>;
using OmrTemplateFields = std::vector<OmrField>;

// The fields in the order of the file; nothing when it cannot be read as XML.
std::optional<OmrTemplateFields> ParseOmrTemplate(const std::filesystem::path& path);

}  // namespace kcv
