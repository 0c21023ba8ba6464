/*
 * Three exported calls share the state below. kcvOMR_LA turns two page images into sheets and
 * keeps them, kcvOMR_Recog reads the kept sheets against a template, and kcvOMR_Clear drops sheets
 * and template alike. Recognition therefore needs a successful kcvOMR_LA first, and can then be
 * repeated with other templates, since it leaves the sheets as they are.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <kcv/recognition.h>

#include "core/guard.h"
#include "recognition/codes/decoder.h"
#include "recognition/omr/layout.h"
#include "recognition/omr/result.h"

using namespace kcv;

namespace {

OmrSheetList omrSheetList;
std::string omrTemplatePath;
std::optional<OmrTemplateFields> omrTemplateFields;  // Nothing while that path has not been read successfully.

// Fills all of a host's buffer: with as much of the text as fits before a NUL, and zeros.
void PutText(char* buffer, std::string_view text) {
  std::fill_n(buffer, kTextBufferSize, '\0');
  text.copy(buffer, kTextBufferSize - 1);
}

void LoadTemplate(const char* path) {
  // A template is parsed once and reused, so a changed file under the same path is read again only
  // after kcvOMR_Clear or after another path. A failed read leaves no fields, which makes the next
  // call try again.
  if (omrTemplateFields && omrTemplatePath == path) return;
  omrTemplateFields.reset();
  omrTemplatePath = path;
  omrTemplateFields = ParseOmrTemplate(path);
}

// The texts of the sheets that match the template, whose images are written on the way.
std::vector<std::string> ReadSheets(const OmrTemplateFields& fields, const char* folder) {
  std::vector<std::string> texts;
  for (const OmrSheet& sheet : omrSheetList) {
    const std::optional<OmrResult> result = BuildOmrResultText(sheet, fields);
    // A sheet that does not fit takes no slot: if only the second one fits, its text comes first.
    if (!result) continue;
    WriteOmrImages(folder, sheet, *result);
    texts.push_back(result->resultText);
  }
  return texts;
}

}  // namespace

bool kcvOMR_LA(const char* firstPagePath, const char* secondPagePath, char* codeText, bool savePages) {
  omrSheetList.clear();
  if (firstPagePath == nullptr || secondPagePath == nullptr || codeText == nullptr) return false;
  PutText(codeText, "");
  return Guarded(false, [&] {
    OmrSheetList sheets = AnalyseOmrLayout(firstPagePath, secondPagePath);
    if (sheets.empty()) return false;
    if (savePages) WriteOmrPages(sheets);
    PutText(codeText, sheets.front().code);
    // Stored last, so that a call which fails earlier leaves the list empty, not filled with
    // sheets of mixed origin.
    omrSheetList = std::move(sheets);
    return true;
  });
}

bool kcvOMR_Recog(const char* templatePath, const char* folder, int reserved, char* text1, char* text2) {
  if (templatePath == nullptr || folder == nullptr || reserved == 0 || text1 == nullptr || text2 == nullptr) {
    return false;
  }
  PutText(text1, "");
  PutText(text2, "");
  return Guarded(false, [&] {
    LoadTemplate(templatePath);
    if (!omrTemplateFields) return false;
    const std::vector<std::string> texts = ReadSheets(*omrTemplateFields, folder);
    if (!texts.empty()) PutText(text1, texts[0]);
    if (texts.size() > 1) PutText(text2, texts[1]);
    return true;
  });
}

bool kcvOMR_Clear() {
  omrSheetList.clear();
  omrTemplatePath.clear();
  omrTemplateFields.reset();
  return true;
}
