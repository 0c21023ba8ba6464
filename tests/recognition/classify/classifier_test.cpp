/*
 * Trains layout templates from sample pictures in a temporary folder, then names photographs by
 * them. Training turns line/trainData into line/test.xml, which recognition loads. The remaining
 * tests take the steps apart: listing samples, limiting template sizes, writing and reading the
 * XML, joining line fragments and scoring them. Numbers must survive a locale with a decimal
 * comma, and sizes must stay within kLargestTemplateArea.
 */
#include "recognition/classify/classifier.h"

#include <cmath>
#include <filesystem>
#include <span>

#include <gmock/gmock.h>

#include <kcv/recognition.h>

#include "core/image_file.h"
#include "core/matrix.h"
#include "platform/directory.h"
#include "recognition/classify/layout_score.h"
#include "support/checks.h"
#include "support/environment.h"
#include "support/image.h"
#include "support/ruled_ticket.h"
#include "support/temp_folder.h"

namespace kcv::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatEq;
using testing::HasSubstr;

constexpr int kTrain = 3;
constexpr int kRecognise = 4;
const cv::Scalar kGreen(60, 170, 40);
const cv::Scalar kBlue(190, 70, 30);

class Classifier : public testing::Test {
 protected:
  // The name may contain subfolders, which are created on the way; they matter because training
  // treats the samples of a subfolder as belonging together.
  void AddSample(const std::string& name, const cv::Mat& picture) {
    const fs::path file = folder_ / ("line/trainData/" + name);
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WriteImageFile(file, picture));
  }
  void Train() { EXPECT_EQ(kcvClassifyTest(nullptr, folder_.path().c_str(), kTrain), ""); }
  std::string Name(const cv::Mat& photo) { return kcvClassifyTest(Image(photo), folder_.path().c_str(), kRecognise); }

  // Has to be declared before the template file's path, which is built from it.
  const TempFolder folder_;
  const std::string templateFile_ = folder_ / "line/test.xml";
};

cv::Mat Turned(const cv::Mat& picture, cv::RotateFlags turn) {
  cv::Mat turned;
  cv::rotate(picture, turned, turn);
  return turned;
}

// The only test that recognises through the export, which loads templates once in a process.
TEST_F(Classifier, NamesEachLayoutAtAnotherSizeAndTurned) {
  // Held for the whole test, so both writing and reading the template file have to use decimal
  // points.
  const ScopedLocale locale(kDecimalCommaLocale);
  const fs::path workingDirectory = fs::current_path();
  const cv::Size photoSize(1320, 880);
  // A failed load is not remembered: the calls after training do find the templates.
  EXPECT_EQ(Name(DrawRuledTicket(photoSize, 0)), "未能识别");  // No template file yet.

  const cv::Size longSize(8400, 4200);
  AddSample("long0.png", DrawRuledTicket(longSize, 0));
  AddSample("long1.png", DrawRuledTicket(longSize, 1));
  AddSample("bus.png", DrawRuledTicket({1200, 800}, 0));
  AddSample("发票.png", DrawRuledTicket({1500, 1000}, 1));
  AddSample("sub/toll.png", DrawRuledTicket({1200, 800}, 2, kGreen));
  // The digits after the name are the title's place as fractions of the ticket: left 0.1, top
  // 0.05, width 0.3, height 0.1. This picture and the next give the two title colours, green as
  // number 0 and blue as number 1, which end up behind the name in the results below.
  AddSample("sub/toll0.1,0.05,0.3,0.1.png", cv::Mat(100, 100, CV_8UC3, kGreen));
  AddSample("sub/z.png", cv::Mat(50, 50, CV_8UC3, kBlue));
  WriteText(folder_ / "line/trainData/sub/about.txt", "not a picture");
  Train();
  EXPECT_EQ(fs::current_path(), workingDirectory);
  EXPECT_THAT(
      ReadText(templateFile_),
      HasSubstr(R"(<Title_Color ltX="0.100000" ltY="0.050000" Width="0.300000" Height="0.100000">99856,-99856,<)"));
  // Long tickets, trained from samples of 35 megapixels at the largest size that a template may have, and stored as
  // templates of four times that as a file of other origin might hold them: they are read at that size again.
  std::vector<LayoutTemplate> templates = ReadLayoutTemplates(templateFile_);
  // Samples come in name order, so bus is at 0 and the two long tickets follow at 1 and 2.
  ASSERT_EQ(templates.at(1).name, "long0");
  EXPECT_EQ(templates.at(1).size, cv::Size(8192, 4096));
  for (LayoutTemplate& layout : std::span(templates).subspan(1, 2)) {
    // Doubling both sides makes the area four times as large, and the lines have to grow by the
    // same factor to stay in place.
    layout.size *= 2;
    for (LayoutLines* lines : {&layout.ruling.vertical, &layout.ruling.horizontal}) {
      for (LayoutLine& line : *lines) line = {2 * line.ltx, 2 * line.lty, 2 * line.rlx, 2 * line.rly, 2 * line.len};
    }
  }
  // Has to happen before the next recognition, since templates once loaded are kept.
  WriteLayoutTemplates(templateFile_, templates, FileMode::kReplace);

  const struct {
    int layout;
    cv::Scalar title;
    const char* name;
  } cases[] = {{0, kInk, "bus"}, {1, kInk, "发票"}, {2, kGreen, "toll0"}, {2, kBlue, "toll1"}};
  for (const auto& [layout, title, name] : cases) {
    const cv::Mat photo = Noisy(DrawRuledTicket(photoSize, layout, title), 2);
    KeepPicture(name, photo);
    EXPECT_EQ(Name(photo), name);
    EXPECT_EQ(Name(Turned(photo, cv::ROTATE_180)), name);
    EXPECT_EQ(Name(Turned(photo, cv::ROTATE_90_CLOCKWISE)), name);
  }
  EXPECT_EQ(Name(AsGray(DrawRuledTicket(photoSize, 1))), "发票");
  const cv::Size longPhoto(3360, 1680);
  EXPECT_EQ(Name(Noisy(DrawRuledTicket(longPhoto, 1), 2)), "long1");
  EXPECT_EQ(Name(Turned(DrawRuledTicket(longPhoto, 0), cv::ROTATE_180)), "long0");
  // Blank paper has no lines to match, yet gets the name of the first template with its 3:2 shape.
  EXPECT_EQ(Name(cv::Mat(photoSize, CV_8UC3, kPaper)), "bus");
  // No template has a shape of 3:1.
  EXPECT_EQ(Name(DrawRuledTicket({1200, 400}, 0)), "未能识别");
  EXPECT_EQ(kcvClassifyTest(nullptr, folder_.path().c_str(), kRecognise), "未能识别");
  EXPECT_EQ(kcvClassifyTest(nullptr, folder_.path().c_str(), 5), "");

  // The loaded templates go on working without their file.
  fs::remove(templateFile_);
  EXPECT_EQ(Name(DrawRuledTicket(photoSize, 1)), "发票");
}

TEST_F(Classifier, ScalesSamplesOfOneShapeAlikeAndAppendsALoneGroup) {
  AddSample("sub/first.png", cv::Mat(100, 420, CV_8UC3, kPaper));
  // Two numbers do not make a title rectangle, so the template keeps the default one.
  AddSample("sub/first0.1,0.2.png", cv::Mat(9, 9, CV_8UC3, kGreen));
  Train();
  // With a single group of samples the second run adds to the file instead of replacing it, which
  // is why the ticket appears again with ID 1.
  Train();
  EXPECT_THAT(ReadText(templateFile_), HasSubstr(R"(<Ticket ID="1" Name="first")"));
  EXPECT_EQ(ReadLayoutTemplates(templateFile_).at(1).titleRect, TitleRect());

  AddSample("second.png", cv::Mat(50, 200, CV_8UC3, kPaper));
  Train();
  const std::vector<LayoutTemplate> templates = ReadLayoutTemplates(templateFile_);
  // Two groups start the file afresh; had they been added, the earlier tickets would still be
  // counted here.
  ASSERT_EQ(templates.size(), 2);
  EXPECT_EQ(templates[0].name, "second");
  // Scaled to the 420 x 100 = 42000 pixels of the other sample in its own 4:1 shape: the square
  // root of 42000 x 4 is 409.9 and that of 42000 / 4 is 102.5, both cut to whole pixels. The ratio
  // is the one they share.
  EXPECT_EQ(templates[0].size, cv::Size(409, 102));
  EXPECT_EQ(templates[0].ratio, 4.2F);
}

// A template's size is what photographs are scaled to, so none is written larger than the limit.
TEST_F(Classifier, BringsSamplesLargerThanATemplateMayBeWithinIt) {
  const struct {
    const char* name;
    cv::Size sample;
    cv::Size written;
  } cases[] = {
      {"a.png", {8192, 4096}, {8192, 4096}},    // Just at the limit: kept as it is.
      {"b.png", {8283, 4051}, {8282, 4050}},    // Of a's shape, so scaled to its area: by 1, which is a pixel more.
      {"c.png", {15400, 2200}, {15325, 2189}},  // A new shape, brought down in its own proportions.
      {"d.png", {1540, 220}, {15323, 2189}},    // Of c's shape, so scaled to c's area.
  };
  for (const auto& [name, sample, written] : cases) AddSample(name, cv::Mat(sample, CV_8UC3, kPaper));
  Train();
  const std::vector<LayoutTemplate> templates = ReadLayoutTemplates(templateFile_);
  ASSERT_EQ(templates.size(), std::size(cases));
  for (std::size_t i = 0; i < templates.size(); ++i) {
    EXPECT_EQ(templates[i].name, fs::path(cases[i].name).stem()) << i;
    // Sides are cut, not rounded. For d, c's written area is 15325 x 2189 = 33546425, and a 7:1
    // shape of that area is 15323.99997 wide, which gives 15323.
    EXPECT_EQ(templates[i].size, cases[i].written) << i;
    EXPECT_LE(templates[i].size.area(), kLargestTemplateArea) << i;
  }
  // Taken from the sample's 15400 / 2200, not from the cut sides, whose quotient is slightly above
  // 7.
  EXPECT_EQ(templates[2].ratio, 7.0F);
  // A strip whose shorter side cannot shrink below a pixel gives way along its longer one.
  EXPECT_EQ(FitTemplateArea({1, 1 << 26}).size, cv::Size(1, 1 << 25));
}

// Training without samples reports on standard error and must not empty a template file that is
// already there.
TEST_F(Classifier, LeavesTheFileAloneWithoutATrainingFolder) {
  fs::create_directory(folder_ / "line");
  WriteText(templateFile_, "precious");
  testing::internal::CaptureStderr();
  Train();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("No File!"));
  EXPECT_EQ(ReadText(templateFile_), "precious");
}

TEST_F(Classifier, ListsAFoldersOwnFilesFirstAndFollowsNoLink) {
  // Added out of order, so the order found below comes from the listing and not from creation.
  for (const char* name : {"u/w.png", "s/y.png", "s/t/z.png", "x.png", "b.png"}) AddSample(name, cv::Mat1b(1, 1, 1));
  const fs::path root = folder_ / "line/trainData";
  // The link leads back to the root, so following it would never end.
  fs::create_directory_symlink(root, root / "loop");
  EXPECT_THAT(*ListFiles(root),
              ElementsAre(root / "b.png", root / "x.png", root / "s/y.png", root / "s/t/z.png", root / "u/w.png"));
}

TEST(LayoutTemplateFile, HasItsExactFormAndSkipsIncompleteTickets) {
  const TempFolder folder;
  const std::string file = folder / "test.xml";
  // These two bytes are not valid UTF-8; the name has to reach the file unconverted, whatever the
  // XML header says.
  const LayoutTemplate layout{"\xB7\xA2", {30, 20}, 1.5F, {{{1, 2, 3, 4, 5}, {6.5F, 7, 8, 9, 10}}, {}}, {}, {}};
  WriteLayoutTemplates(file, {layout}, FileMode::kReplace);
  const std::string text = ReadText(file);
  // Num counts the vertical lines and Num_H the horizontal ones. Each of a line's five values has
  // a list of its own, and every number in it ends with a comma.
  EXPECT_EQ(text, R"(<?xml version="1.0" encoding="UTF-8" ?>
<Config>
    <Ticket ID="0" Name=")" +
                      layout.name + R"(" Num="2" Num_H="0" Width="30" Height="20" Ratio="1.500000">
        <Vertical_ltx>1.000000,6.500000,</Vertical_ltx>
        <Vertical_lty>2.000000,7.000000,</Vertical_lty>
        <Vertical_rlx>3.000000,8.000000,</Vertical_rlx>
        <Vertical_rly>4.000000,9.000000,</Vertical_rly>
        <Vertical_len>5.000000,10.000000,</Vertical_len>
        <Honzontial_ltx></Honzontial_ltx>
        <Honzontial_lty></Honzontial_lty>
        <Honzontial_rlx></Honzontial_rlx>
        <Honzontial_rly></Honzontial_rly>
        <Honzontial_len></Honzontial_len>
    </Ticket>
</Config>
)");
  EXPECT_THAT(ReadLayoutTemplates(file).at(0).ruling.vertical.at(1), FieldsAre(6.5, 7, 8, 9, 10));

  // A last number without its comma, a count far beyond the numbers present, a missing or enormous
  // width and a missing list each make the whole ticket unusable.
  for (const auto& [sound, broken] : {std::pair<std::string, const char*>("10.000000,", "10"),
                                      {"Num=\"2\"", "Num=\"2000000000\""},
                                      {"Width=\"30\"", ""},
                                      {"Width=\"30\"", "Width=\"30000000\""},
                                      {"<Honzontial_len></Honzontial_len>", ""}}) {
    // Works on a copy of the text, so each round has just one defect.
    WriteText(file, std::string(text).replace(text.find(sound), sound.size(), broken));
    EXPECT_TRUE(ReadLayoutTemplates(file).empty()) << sound;
  }

  // Larger than a photograph may be scaled to: read at the largest size within that, the lines by the same factor.
  const std::string sound = "Width=\"30\" Height=\"20\"";
  WriteText(file, std::string(text).replace(text.find(sound), sound.size(), "Width=\"39000\" Height=\"26000\""));
  const std::vector<LayoutTemplate> large = ReadLayoutTemplates(file);
  ASSERT_EQ(large.size(), 1);
  EXPECT_EQ(large[0].size, cv::Size(7094, 4729));
  EXPECT_EQ(large[0].ratio, 1.5F);
  // About 0.1819, which takes 39000 to 7094.5 and 26000 to 4729.7. The size is cut to whole
  // pixels, while the lines keep their fractions.
  const double scale = std::sqrt(kLargestTemplateArea / (39000.0 * 26000));
  EXPECT_THAT(large[0].ruling.vertical.at(1), FieldsAre(FloatEq(6.5 * scale), FloatEq(7 * scale), FloatEq(8 * scale),
                                                        FloatEq(9 * scale), FloatEq(10 * scale)));
}

TEST(LayoutLines, JoinAcrossShortGapsWithinABand) {
  // The first two lie 2 apart sideways with a gap from 50 to 55, so they join into one line from
  // 10 to 90 at the upper one's x of 100. The third starts only 1 further down but lies 15 to the
  // side, outside the band.
  const LayoutLines fragments{{102, 55, 102, 90, 35}, {100, 10, 100, 50, 40}, {115, 91, 115, 99, 8}};
  const Ruling merged = MergeLayoutLines({fragments, Transposed(fragments)}, {1000, 800});
  EXPECT_THAT(merged.vertical, ElementsAre(FieldsAre(100, 10, 100, 90, 80), FieldsAre(115, 91, 115, 99, 8)));
  EXPECT_THAT(merged.horizontal.front(), FieldsAre(10, 100, 90, 100, 80));
  // In a smaller picture the same fragments stay apart, so the tolerances depend on the size
  // passed in.
  EXPECT_EQ(MergeLayoutLines({fragments, {}}, {400, 300}).vertical.size(), 3);
}

TEST(LayoutLines, ScoreBestTheWayUpThatTheyMatch) {
  LayoutLines lines;
  LayoutLines turned;
  for (const float x : {100, 200, 300, 400}) {
    lines.push_back({x, 0, x, 500 - x, 500 - x});
    // The same lines after half a turn of a 1000 by 1000 picture: the one at x = 100 from 0 to 400
    // becomes x = 900 from 600 to 1000.
    turned.push_back({1000 - x, 500 + x, 1000 - x, 1000, 500 - x});
  }
  const Ruling model{lines, Transposed(lines)};
  // The first score is for the lines as they lie, the second for them upside down; kNoFit stands
  // for the way that does not match.
  EXPECT_THAT(ScoreLayoutLines(model, {1000, 1000}, model, 15), FieldsAre(FloatEq(-0.16F), kNoFit));
  // Only three are counted: the walk ends after three lines that do not match as they lie.
  EXPECT_THAT(ScoreLayoutLines({turned, Transposed(turned)}, {1000, 1000}, model, 15),
              FieldsAre(kNoFit, FloatEq(-0.64F)));
}

}  // namespace
}  // namespace kcv::test
