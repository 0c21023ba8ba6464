// Cut and corrupted copies of each kind of file go to their readers, and what these make of them is then used.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <kcv/kcv.h>

#include "core/opencv_conventions.h"
#include "platform/module.h"
#include "recognition/classify/classifier.h"
#include "support/answer_sheet.h"
#include "support/environment.h"
#include "support/image.h"
#include "support/ruled_ticket.h"
#include "support/temp_folder.h"
#include "support/tickets.h"

namespace kcv::test {
namespace {

// Damages texts by means of a generator with a fixed seed, so a failing copy turns up again at the
// same place in the next run.
class Corruptor {
 public:
  // Cuts the text, or changes it in a few places. `reach` is how far from its start those lie at most.
  std::string Damage(std::string text, std::size_t reach = std::string::npos) {
    // One text in five is cut, to anything from nothing to one byte short of its full length.
    if (Below(5) == 0) return text.substr(0, Below(text.size()));
    for (std::size_t changes = 1 + Below(3); changes > 0; --changes) {
      // Worked out anew for each change, since the one before may have altered the length.
      const std::size_t place = Below(std::min(reach, text.size()));
      switch (Below(5)) {
        case 0: text[place] = static_cast<char>(Below(256)); break;
        case 1: text.erase(place, 1 + Below(8)); break;
        // Repeats up to 40 bytes from elsewhere in the text, which can double a tag or a value.
        case 2: text.insert(place, text.substr(Below(text.size()), 40)); break;
        default: ReplaceNextNumber(text, place);
      }
    }
    return text;
  }

 private:
  // Gives 0 to limit - 1. The limit must not be 0, as it is a divisor.
  std::size_t Below(std::size_t limit) { return random_.next() % limit; }

  // This leaves XML well-formed, and so reaches further than the other changes.
  void ReplaceNextNumber(std::string& text, std::size_t from) {
    constexpr const char* kDigits = "0123456789.";
    // Among these are the ends of the 32-bit range, a whole number beyond it, a value too large
    // for a float, and no number at all.
    constexpr std::array kNumbers{"0", "-1", "2147483647", "-2147483648", "99999999999999", "1e39", "nan", "", "3000"};
    const std::size_t start = text.find_first_of(kDigits, from);
    if (start == std::string::npos) return;
    // If the number runs to the end of the text, the search gives npos and the length is far too
    // large, which replace() cuts to what is there.
    text.replace(start, text.find_first_not_of(kDigits, start) - start, kNumbers[Below(kNumbers.size())]);
  }

  cv::RNG random_{20};
};

// `use` says whether the file still gave its full result. The sound one must, and the damage must tell on some copies.
void UseDamagedCopies(const std::string& path, const std::string& sound, int copies, const std::function<bool()>& use,
                      std::size_t reach = std::string::npos) {
  WriteText(path, sound);
  // Proves first that the sound file works. Otherwise a `use` that fails for some other reason
  // would pass for one that notices damage.
  ASSERT_TRUE(use());
  Corruptor corruptor;
  int unharmed = 0;
  for (int copy = 0; copy < copies; ++copy) {
    WriteText(path, corruptor.Damage(sound, reach));
    unharmed += use();
  }
  EXPECT_LT(unharmed, copies);
  // The path may lie outside the test's folder, as it does for the companion file, where a damaged
  // copy would affect later tests.
  std::filesystem::remove(path);
}

// `folder_` must stay above `xml_`, which is made from it when the members are initialised.
class CorruptFile : public testing::Test {
 protected:
  const TempFolder folder_;
  const std::string xml_ = folder_ / "template.xml";
};

TEST_F(CorruptFile, JpegWithExif) {
  const std::string path = folder_ / "page.jpg";
  ASSERT_TRUE(kcvSaveImage(path.c_str(), Image(DrawTextPage({96, 64}, {.lines = 3})), 300, 300, 90));
  const std::string jpeg = ReadText(path);
  const auto load = [&] {
    // The resolution is checked as well as the picture, so damage to the header shows even if the
    // pixels can still be read.
    const Image image(kcvLoadImage(path.c_str(), 50, 0));
    return image && image->xDpi == 300;
  };
  constexpr std::size_t kEndOfExifValues = 116;
  UseDamagedCopies(path, jpeg, 2000, load);
  // Spread over the whole file, few changes would hit the header, so a second round keeps to its
  // first 116 bytes.
  UseDamagedCopies(path, jpeg, 2000, load, kEndOfExifValues);
}

TEST_F(CorruptFile, CompanionName) {
  const Image dot(kcvCreate(1, 1, 1, 0, 0, 0));
  // What is printed during the thousand copies is caught and dropped.
  testing::internal::CaptureStdout();
  // This file is read from the module's own directory, so it cannot go to the temporary folder.
  UseDamagedCopies(GetModuleDirectory() / "DllXmlParser.vbz",
                   R"(<?xml version="1.0"?><Names><DLL><TalpixFile>TalpixFile</TalpixFile></DLL></Names>)", 1000,
                   [&] { return kcvInit() && Image(kcvLightContrast(dot, 100, 100)); });
  testing::internal::GetCapturedStdout();
}

TEST_F(CorruptFile, AnswerSheetTemplate) {
  const std::string page = folder_ / "front.bmp";
  cv::imwrite(page, Resize(DrawAnswerPage(kFront), kA4At300Dpi / 2, cv::INTER_AREA));
  char text[1024];
  char secondText[1024];
  // The page is laid out once, and the recognition of each copy then relies on that state.
  ASSERT_TRUE(kcvOMR_LA(page.c_str(), "none", text, false));
  UseDamagedCopies(xml_, AnswerSheetTemplate(1), 300, [&] {
    kcvOMR_Recog("", folder_.path().c_str(), 1, text, secondText);  // Another path, so that the file is read anew.
    return kcvOMR_Recog(xml_.c_str(), folder_.path().c_str(), 1, text, secondText) && text == kFrontText;
  });
}

TEST_F(CorruptFile, TicketTemplates) {
  const TicketForm form = NumberedForm(0);
  const Image photo(OnDesk(DrawTicket(form), 10));
  // Zeroed, because the copy below writes no terminator and leaves the last byte alone.
  KCharPTArr crops{};
  (folder_ / "crop.bmp").copy(crops.path[0], sizeof crops.path[0] - 1);
  // The variant and the background add further kinds of element to the template, and so more
  // places for damage to hit.
  UseDamagedCopies(xml_, "<Tickets>" + TicketXml(form, VariantXml("other") + BackgroundXml()) + "</Tickets>", 200, [&] {
    char name[128];
    float angle = 0;
    KPoint stamp;
    return kcvOTR_Read2(xml_.c_str()) && kcvOTR_Reco2(photo, name, crops, angle, stamp) == 0 && name == form.name;
  });
}

TEST_F(CorruptFile, LayoutTemplates) {
  const cv::Mat ticket = DrawRuledTicket({420, 280}, 0);
  WriteLayoutTemplates(xml_, {{"ruled", ticket.size(), 1.5F, FindRuling(ticket), {9000, 0}, kRuledTitle}},
                       FileMode::kReplace);
  // The template is read back before the helper overwrites it. Each copy then goes from reading to
  // a recognised layout, so wrong values are used and not just parsed.
  UseDamagedCopies(xml_, ReadText(xml_), 500,
                   [&] { return RecognizeTicketLayout(ticket, ReadLayoutTemplates(xml_)) == "ruled1"; });
}

TEST_F(CorruptFile, DeeplyNestedXml) {
  std::string nest;
  // No element is closed. A parser that calls itself for each level could run out of stack here,
  // while this one must report failure.
  for (int depth = 0; depth < 200'000; ++depth) nest += "<a>";
  WriteText(xml_, nest);
  EXPECT_FALSE(kcvOTR_Read2(xml_.c_str()));
}

}  // namespace
}  // namespace kcv::test
