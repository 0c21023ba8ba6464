/*
 * Turns a laid-out sheet into one result text and a set of images. All fields are first matched to
 * strips, so a sheet that does not fit the template is turned down before anything is read. Then
 * each field, in template order, is read by the reader for its type, which appends to the shared
 * result. Writing the images is a separate step that takes its file names from the ID found on the
 * way.
 */
#include "recognition/omr/result.h"

#include <algorithm>
#include <span>

#include "core/image_file.h"
#include "recognition/omr/bubbles.h"
#include "recognition/omr/red_ink.h"

namespace kcv {
namespace {

// Where a field lies on a sheet.
struct PlacedField {
  // A reference and a view: the template and the sheet must outlive the placement.
  const OmrField& field;
  std::span<const OmrItem> strips;
  cv::Size cell;
};

// Hands out strips from top to bottom, two to a count field and one to any other. Areas of 3 and 1
// strips fit an ID, a count and an answer field; with the count last, it would find one strip left
// in the first area, and nothing is returned.
std::optional<std::vector<PlacedField>> PlaceFields(const OmrSheet& sheet, const OmrTemplateFields& fields) {
  std::vector<PlacedField> placed;
  for (const OmrArea& area : sheet.areas) {
    for (std::span strips = area.items; !strips.empty();) {
      if (placed.size() == fields.size()) return std::nullopt;
      const OmrField& field = fields[placed.size()];
      const std::size_t taken = std::holds_alternative<OmrCountField>(field) ? 2 : 1;
      if (taken > strips.size()) return std::nullopt;
      placed.push_back({field, strips.first(taken), area.cell});
      strips = strips.subspan(taken);
    }
  }
  if (placed.size() < fields.size()) return std::nullopt;
  return placed;
}

// As in "Type1:A,,BD;".
std::string AnswersText(const std::vector<Answer>& answers) {
  std::string text = "Type1:";
  for (const Answer& answer : answers) {
    for (const int option : answer) text += static_cast<char>('A' + option);
    text += ',';
  }
  // Takes off the last comma. Without answers there is none, and this would remove the colon
  // instead.
  if (!answers.empty()) text.pop_back();
  return text + ';';
}

// Adds the text and the image of one field to a result.
struct FieldReader {
  OmrResult& result;
  OmrRegion strip;
  cv::Size cell;
  const OmrItem& lastStrip;

  // The ID is kept in the result, so a later ID field sees what an earlier one found.
  void operator()(const OmrIdField& field) { result.resultText += ReadOmrIdField(strip, field, cell, result.idText); }

  void operator()(const OmrAnswerGroup& group) {
    result.resultText += AnswersText(ReadOmrBubbleGrid(strip, group.grids, cell));
    result.fieldImages.push_back(strip.mark);
  }

  void operator()(const OmrCheckGroup& group) {
    result.resultText += ReadOmrType2Field(strip, group.boxes);
    result.fieldImages.push_back(strip.mark);
  }

  void operator()(const OmrCountField&) {
    result.resultText += ReadOmrType3Field(strip);
    // The count is read from the first of its two strips, but the image kept is the second,
    // without any drawing.
    result.fieldImages.push_back(lastStrip);
  }
};

// An ID can come from any barcode that someone sticks on the paper, so it must not be able to name another folder.
std::string SafeFileName(std::string id) {
  constexpr unsigned char kDelete = 0x7F;
  // The byte is taken as unsigned because, where char is signed, those from 0x80 up would compare
  // as less than a space and be replaced too. "12/7" becomes "12_7".
  std::ranges::replace_if(
      id, [](unsigned char byte) { return byte == '/' || byte == '\\' || byte < ' ' || byte == kDelete; }, '_');
  return id;
}

}  // namespace

std::optional<OmrResult> BuildOmrResultText(const OmrSheet& sheet, const OmrTemplateFields& fields) {
  const std::optional<std::vector<PlacedField>> placed = PlaceFields(sheet, fields);
  if (!placed) return std::nullopt;
  OmrResult result;
  for (const auto& [field, strips, cell] : *placed) {
    std::visit(FieldReader{result, OmrRegion(strips.front()), cell, strips.back()}, field);
  }
  return result;
}

void WriteOmrImages(const std::filesystem::path& folder, const OmrSheet& sheet, const OmrResult& result) {
  const std::string name = SafeFileName(result.idText);
  for (std::size_t area = 0; area < sheet.areas.size(); ++area) {
    // Three areas of a sheet with the ID 57 give 57.jpg, 57_b0.jpg and 57_b1.jpg.
    const std::string ending = area == 0 ? ".jpg" : "_b" + std::to_string(area - 1) + ".jpg";
    WriteImageFile(folder / "Original" / (name + ending), sheet.areas[area].image);
  }
  for (std::size_t field = 0; field < result.fieldImages.size(); ++field) {
    const std::string number = std::to_string(field);
    // The number counts images, not template fields: after an ID field, the first answer group is
    // still 0.
    const auto path = name.empty() ? folder / "Tmp" / (number + ".jpg") : folder / number / (name + ".jpg");
    WriteImageFile(path, result.fieldImages[field]);
  }
}

}  // namespace kcv
