// Drawn sheets through the exported functions and the real decoder, scanned at 150 dpi to keep the tests quick.
#include "support/answer_sheet.h"

#include <filesystem>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <kcv/recognition.h>

#include "core/opencv_conventions.h"
#include "platform/module.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/page.h"
#include "support/temp_folder.h"

namespace kcv::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Texts = std::vector<std::string>;

cv::Mat Scanned(const AnswerPage& page) { return Resize(DrawAnswerPage(page), kA4At300Dpi / 2, cv::INTER_AREA); }

const cv::Mat& Front() {
  static const cv::Mat page = Scanned(kFront);
  return page;
}

const cv::Mat& Back() {
  static const cv::Mat page = Scanned(kBack);
  return page;
}

AnswerPage FrontWithLabel(const std::string& id) {
  AnswerPage page = kFront;
  page.idBarcode = id;
  return page;
}

std::string FrontTextWithId(const std::string& id) { return "ID:" + id + kFrontText.substr(kFrontText.find(';')); }

cv::Mat Turned(const cv::Mat& page, cv::RotateFlags turn) {
  cv::Mat turned;
  cv::rotate(page, turned, turn);
  return turned;
}

cv::Mat Compressed(const cv::Mat& page) { return cv::imdecode(EncodeJpeg(Noisy(page, 6), 70), cv::IMREAD_COLOR); }

std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder));
  }
  return files;
}

// Nothing on the sheet itself is green.
bool HasGreenOutlines(const cv::Mat& picture) {
  cv::Mat planes[3];
  cv::split(picture, planes);
  return cv::countNonZero(planes[1] - cv::max(planes[0], planes[2]) > 60) > 100;
}

class AnswerSheet : public testing::Test {
 protected:
  AnswerSheet() { kcvOMR_Clear(); }

  // The sheet code. An empty page stands for a missing file.
  std::string LayOut(const cv::Mat& first, const cv::Mat& second = {}, bool savePages = false) {
    const auto file = [&](const cv::Mat& page, const std::string& name) {
      return !page.empty() && cv::imwrite(inputs_ / name, page) ? inputs_ / name : inputs_ / "missing.bmp";
    };
    std::string code(1024, '?');
    const bool found = kcvOMR_LA(file(first, "1.bmp").c_str(), file(second, "2.bmp").c_str(), code.data(), savePages);
    EXPECT_EQ(found, code[0] != '\0');
    return code.c_str();
  }

  // The two texts; none when the call fails.
  Texts Recognise(const std::string& templatePath) {
    Texts texts(2, std::string(1024, '?'));
    if (!kcvOMR_Recog(templatePath.c_str(), (outputs_ / "sheets").c_str(), 1, texts[0].data(), texts[1].data())) {
      return {};
    }
    return {texts[0].c_str(), texts[1].c_str()};
  }

  Texts ReadWith(const std::string& templateText) {
    const std::string path = inputs_ / (std::to_string(++templates_) + ".xml");
    WriteText(path, templateText);
    return Recognise(path);
  }

  Texts Read(int areas) { return ReadWith(AnswerSheetTemplate(areas)); }

  void CreateFolders(const Texts& names) {
    for (const std::string& name : names) fs::create_directories(outputs_ / ("sheets/" + name));
  }

  TempFolder inputs_;
  TempFolder outputs_;
  int templates_ = 0;
};

TEST_F(AnswerSheet, ReadsFrontAndBackInEitherOrderAndAsOftenAsWanted) {
  KeepPicture("front", Front());
  EXPECT_EQ(LayOut(Front(), Back()), "MATHS-7");
  EXPECT_THAT(Read(2), ElementsAre(kFrontText + kBackText, ""));
  EXPECT_THAT(Read(2), ElementsAre(kFrontText + kBackText, ""));
  EXPECT_EQ(LayOut(Back(), Front()), "MATHS-7");
  EXPECT_THAT(Read(2), ElementsAre(kFrontText + kBackText, ""));
  EXPECT_TRUE(fs::is_empty(outputs_.path()));
}

TEST_F(AnswerSheet, ReadsTheSameHoweverItWasScanned) {
  const std::pair<const char*, cv::Mat (*)(const cv::Mat&)> scanners[] = {
      {"upside down", [](const cv::Mat& page) { return Turned(page, cv::ROTATE_180); }},
      {"on its side", [](const cv::Mat& page) { return Turned(page, cv::ROTATE_90_CLOCKWISE); }},
      {"skewed", [](const cv::Mat& page) { return Skewed(page, 2); }},
      {"skewed too little to be levelled as a whole", [](const cv::Mat& page) { return Skewed(page, -0.7); }},
      {"noisy and compressed", Compressed},
      {"of an odd width", [](const cv::Mat& page) { return Skewed(page, 0.5).colRange(1, page.cols); }}};
  const cv::Mat labelled = Scanned(FrontWithLabel("S-204816"));
  for (const auto& [name, scan] : scanners) {
    EXPECT_EQ(LayOut(scan(Front()), scan(labelled)), "MATHS-7") << name;
    EXPECT_THAT(Read(1), ElementsAre(kFrontText, FrontTextWithId("S-204816"))) << name;
  }
}

TEST_F(AnswerSheet, ReadsTwoPanelsOfOnePageFromLeftToRight) {
  cv::Mat wide;
  cv::hconcat(Front(), Back(), wide);
  for (const cv::Mat& page : {wide, Turned(wide, cv::ROTATE_180)}) {
    EXPECT_EQ(LayOut(page), "MATHS-7");
    EXPECT_THAT(Read(2), ElementsAre(kFrontText + kBackText, ""));
  }
}

TEST_F(AnswerSheet, FindsNoMarksOnAnUnmarkedSheet) {
  const cv::Mat unmarked = Scanned({.code = "MATHS-7"});
  const std::string text = "ID:0000;Type1:,,,,,,,,,,,,,,;Type2:0,0,0,0;Type3:0;";
  LayOut(unmarked, Compressed(Skewed(unmarked, 2)));
  EXPECT_THAT(Read(1), ElementsAre(text, text));
}

TEST_F(AnswerSheet, PagesThatMakeNoSheetLeaveNone) {
  const std::pair<cv::Mat, cv::Mat> pairs[] = {{Front(), Scanned({.code = "PHYSICS-2"})},
                                               {Back(), DrawTextPage({620, 877})},
                                               {RandomImage({1, 1}, 3), RandomImage({3000, 2}, 1)},
                                               {}};
  for (const auto& [first, second] : pairs) EXPECT_EQ(LayOut(first, second), "");
  EXPECT_EQ(LayOut(RandomImage({1, 1}, 3), Front()), "MATHS-7");
  EXPECT_EQ(LayOut({}), "");
  EXPECT_THAT(Read(1), ElementsAre("", ""));
}

TEST_F(AnswerSheet, WritesItsImagesUnderTheirNames) {
  const fs::path pages = GetModuleDirectory() / "OMR_Pages";
  fs::create_directory(pages);
  LayOut(Front(), Back(), /*savePages=*/true);
  EXPECT_THAT(FilesUnder(pages), ElementsAre("0_0.jpg", "0_1.jpg"));
  EXPECT_TRUE(HasGreenOutlines(cv::imread(pages / "0_1.jpg")));
  KeepPicture("markers", cv::imread(pages / "0_0.jpg"));
  fs::remove_all(pages);

  CreateFolders({"Original", "Tmp", "0", "1", "2", "5"});
  Read(2);
  const fs::path folder = outputs_ / "sheets";
  EXPECT_THAT(FilesUnder(folder), UnorderedElementsAre("Original/2709.jpg", "Original/2709_b0.jpg", "0/2709.jpg",
                                                       "1/2709.jpg", "2/2709.jpg", "5/2709.jpg"));
  EXPECT_GT(cv::PSNR(cv::imread(folder / "Original/2709_b0.jpg"), Back()), 35);
  for (const std::string field : {"0", "1"}) {
    const cv::Mat crop = cv::imread(folder / field / "2709.jpg");
    EXPECT_TRUE(HasGreenOutlines(crop));
    KeepPicture("field" + field, crop);
  }
  EXPECT_GT(cv::imread(folder / "2/2709.jpg").rows, 800) << "the written answer, not the count bar";

  EXPECT_EQ(ReadWith(R"(<t><g><f Type="3"/><f Type="2"/><f Type="3"/><f Type="3"/><f Type="3"/></g></t>)").size(), 2);
  EXPECT_THAT(FilesUnder(folder),
              testing::IsSupersetOf({"Original/.jpg", "Original/_b0.jpg", "Tmp/0.jpg", "Tmp/4.jpg"}));
}

TEST_F(AnswerSheet, AnIdCannotNameAnotherFolder) {
  const std::string id = "../../x\\\t";
  CreateFolders({"Original", "0"});
  LayOut(DrawAnswerPage(FrontWithLabel(id)));
  EXPECT_THAT(Read(1), ElementsAre(FrontTextWithId(id), ""));
  EXPECT_THAT(FilesUnder(outputs_.path()), ElementsAre("sheets/0/.._.._x__.jpg", "sheets/Original/.._.._x__.jpg"));
}

TEST_F(AnswerSheet, ATemplateMustUseUpTheStripsAreaByArea) {
  LayOut(Front(), Back());  // Five strips and four.
  const auto readTypes = [&](const std::string& types) {
    std::string fields;
    for (const char type : types) fields += std::string("<f Type='") + type + "'/>";
    return ReadWith("<t><g>" + fields + "</g></t>");
  };
  EXPECT_THAT(readTypes("0123033"), ElementsAre("", "")) << "too many";
  EXPECT_THAT(readTypes("01233"), ElementsAre("", "")) << "too few";
  EXPECT_THAT(readTypes("0121313"), ElementsAre("", "")) << "a count field across two areas";
  EXPECT_THAT(readTypes("01293013"), ElementsAre("ID:2709;Type1:;Type2:Type3:17;ID:;Type1:;Type3:4;", ""));
}

TEST_F(AnswerSheet, ATemplateIsKeptOnlyOnceItWasRead) {
  LayOut(Front());
  const std::string path = inputs_ / "template.xml";
  EXPECT_THAT(Recognise(""), ElementsAre());
  EXPECT_THAT(Recognise(path), ElementsAre());
  WriteText(path, AnswerSheetTemplate(1));
  EXPECT_THAT(Recognise(path), ElementsAre(kFrontText, ""));
  char text[1024] = "untouched";
  EXPECT_FALSE(kcvOMR_Recog(path.c_str(), "", /*reserved=*/0, text, text));
  EXPECT_STREQ(text, "untouched");
  WriteText(path, "<broken>");
  EXPECT_THAT(Recognise(path), ElementsAre(kFrontText, ""));
  EXPECT_TRUE(kcvOMR_Clear());
  EXPECT_THAT(Recognise(path), ElementsAre());
  EXPECT_THAT(Read(1), ElementsAre("", ""));
}

TEST_F(AnswerSheet, SurvivesAbsurdTemplatesAndCutsTheirText) {
  LayOut(Front());
  const Texts texts = ReadWith(R"(<t><g>
      <f Type="2" W="1" H="1"><b x="1e30" y="-1e300" w="1e30" h="-5"/><b x="-9" y="-9" w="1e30" h="1e30"/><b/></f>
      <f Type="2" W="0" H="300"><b x="200" y="90" w="120" h="120"/></f>
      <f Type="1" W="10" H="10">
        <g x="9" y="9" w="-4" h="4" nums="2" items="0"/><g w="10" h="10" nums="-3" items="4"/>
        <g x="-5" y="-5" w="99" h="99" nums="2147483647" items="2147483647"/>
      </f>
      <f Type="3"/></g></t>)");
  const std::string start = "Type2:0,0,0;Type2:Type1:";
  EXPECT_THAT(texts, ElementsAre(start + std::string(1023 - start.size(), ','), ""));
}

}  // namespace
}  // namespace kcv::test
