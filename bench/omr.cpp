/*
 * Times the reading of a two-page answer sheet from files instead of an image handle. The first
 * preparation writes both scans, the template and the output folders, and later trials reuse them.
 * A trial runs kcvOMR_LA on both pages, then kcvOMR_Recog, and passes only if the text matches the
 * answers of both.
 */
#include <fstream>
#include <string>

#include <kcv/recognition.h>

#include "row.h"
#include "support/answer_sheet.h"
#include "support/temp_folder.h"

namespace kcv::bench {
namespace {

using namespace test;

// The files of a sheet whose pages are scanned like the standard page, and the folders that its images go to.
struct ScannedSheet {
  ScannedSheet() {
    Scan("front.jpg", kFront);
    Scan("back.jpg", kBack);
    std::ofstream(folder / "template.xml") << AnswerSheetTemplate(2);
    for (const char* name : {"Original", "0", "1", "2", "3", "4", "5"}) {
      std::filesystem::create_directory(folder / name);
    }
  }

  void Scan(const std::string& name, const AnswerPage& page) const {
    const auto jpeg = EncodeJpeg(Noisy(Skewed(DrawAnswerPage(page), 1.5), 3));
    std::ofstream(folder / name, std::ios::binary) << std::string(jpeg.begin(), jpeg.end());
  }

  bool Read() const {
    char code[1024];
    char text[1024];
    char otherText[1024];
    const bool read = kcvOMR_LA((folder / "front.jpg").c_str(), (folder / "back.jpg").c_str(), code, false) &&
                      kcvOMR_Recog((folder / "template.xml").c_str(), folder.path().c_str(), 1, text, otherText);
    // Runs after a failed read too, so that no trial skips it.
    kcvOMR_Clear();
    // `read` is tested first because `text` is still uninitialised if kcvOMR_LA failed.
    return read && text == kFrontText + kBackText;
  }

  TempFolder folder;
};

Trial ReadAnswerSheet() {
  static const ScannedSheet sheet;
  // Two pages at three bytes a pixel.
  return {std::size_t{2} * 3 * kA4At300Dpi.area(), [] { return sheet.Read(); }};
}

const Rows kRows{{"kcvOMR_LA + kcvOMR_Recog, two pages", 35, ReadAnswerSheet}};

}  // namespace
}  // namespace kcv::bench
