/*
 * Builds the table with which the library tests call each exported function: its name, a scene to
 * run on, its traits and a call with sensible arguments. The arguments go through a Host, which
 * can vary them, so a row describes one good call and the tests derive the bad ones. Scenes, files
 * and intermediate records are made when first needed and then shared. Functions that depend on
 * earlier calls get a preparation step, and those with unusual results or arguments go through a
 * small adapter. EveryExport joins the families of rows into one list.
 */
#include "library/every_export.h"

#include <filesystem>
#include <numeric>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "support/answer_sheet.h"
#include "support/book.h"
#include "support/environment.h"
#include "support/image.h"
#include "support/ruled_ticket.h"
#include "support/sheets.h"
#include "support/temp_folder.h"
#include "support/tickets.h"

// A function that computes its value once, when it is first needed.
#define ONCE(name, ...)                      \
  const auto& name() {                       \
    static const auto value = (__VA_ARGS__); \
    return value;                            \
  }

// A row whose call is `function` with these arguments.
#define ROW(function, scene, traits, ...)                                                                \
  Export {                                                                                               \
#function, scene, traits, [](Host & host) { return host.Call(function __VA_OPT__(, ) __VA_ARGS__); } \
  }

// The same after `preparation`, or through `adapter` for a function whose result or arguments Host does not know.
#define ROW_AFTER(preparation, function, scene, traits, ...)                                              \
  Export {                                                                                                \
#function, scene, traits, [](Host & host) { return preparation(), host.Call(function, __VA_ARGS__); } \
  }
// The adapter is what gets called, but the row keeps the name of the exported function, since the
// rows are compared with the export list by name.
#define ROW_THROUGH(adapter, function, scene, traits, ...)                                \
  Export {                                                                                \
#function, scene, traits, [](Host & host) { return host.Call(adapter, __VA_ARGS__); } \
  }

namespace kcv::test {
namespace {

// No traits: the call must succeed on its scene, report failure for a missing image, leave the
// image alone when it fails, and give the same result on several threads.
constexpr unsigned kPlain = 0;
// Marks the place of the picture under test in a list of arguments.
constexpr AnImage kImage;
// The size of the Desk scene, which rows with fixed coordinates rely on.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Room for three bytes per pixel of a picture of that size: 320 x 240 x 3 = 230400.
constexpr Buffer<unsigned char> kPixels{kWidth * kHeight * 3};
constexpr Buffer<char> kText{1024};
constexpr KRect kRect{40, 30, 150, 110};
// The corners start at the lower left and go clockwise. No two sides are quite parallel, so
// cutting it out takes a real change of perspective.
const KRectR kQuad{{{40, 200}, {50, 30}, {280, 40}, {270, 210}}, 3};

// A page with two filled holes 35 pixels from its left edge. They lie 237 apart and evenly about
// the middle of the height: (320 + 557) / 2 = 438.5, half of 877.
cv::Mat DrawPunchedPage() {
  cv::Mat page = DrawTextPage({620, 877});
  for (const int y : {320, 557}) cv::circle(page, {35, y}, 9, kInk, cv::FILLED);
  return page;
}

cv::Mat UpsideDown(const cv::Mat& picture) {
  cv::Mat turned;
  cv::rotate(picture, turned, cv::ROTATE_180);
  return turned;
}

// Rows name these functions without calling them, so a scene is drawn when a test first asks for
// it. Some build on others, such as GrayDesk on Desk, and the order sorts itself out because each
// is a function. A static local is also initialised just once when several threads ask at the same
// time.
ONCE(Desk, Noisy(DrawSheetsOnMat({kWidth, kHeight}, {{{160, 120}, {220, 160}, 5, {.lines = 8}}}), 2))
ONCE(GrayDesk, TakePixels(kcvGrayStyle(Image(Desk()))))
ONCE(PunchedPage, DrawPunchedPage())
ONCE(LeftPage, DrawBook({.shot = BookShot::kLeftPage, .rows = 1000, .thumb = true}).photo)
ONCE(RightPage, DrawBook({.shot = BookShot::kRightPage, .rows = 1000, .thumb = true}).photo)
ONCE(Spread, DrawBook({.shot = BookShot::kSpread, .rows = 1000}).photo)
ONCE(Ticket, OnDesk(DrawTicket(NumberedForm(0)), 10))
ONCE(Plate, DrawCardPlate({340, 1144}))
ONCE(Banknote, OnDesk(DrawBanknote(170, {89, 54, 168, 185}, {62, 664, 396, 75}), 0))
ONCE(Slip, UpsideDown(DrawLotterySlip(3)))
ONCE(RuledTicket, DrawRuledTicket({600, 400}, 0))
ONCE(Jpeg, EncodeJpeg(Desk()))

// The files that the calls read, in the folder that they write to.
struct Files : TempFolder {
  // The order matters at the end: the training folder must exist before imwrite, which creates
  // none, and the training picture must be in it before the classifier is called.
  Files() {
    cv::Mat sheet;
    // Halved in both directions, as the answer sheet is in the tests with damaged templates, which
    // makes the calls that read it faster.
    cv::resize(DrawAnswerPage(kFront), sheet, {}, 0.5, 0.5, cv::INTER_AREA);
    cv::imwrite(*this / "sheet.bmp", sheet);
    cv::imwrite(*this / "desk.jpg", Desk());
    cv::imwrite(*this / "desk.png", Desk());
    WriteText(*this / "sheet.xml", AnswerSheetTemplate(1));
    WriteText(*this / "tickets.xml", "<Tickets>" + TicketXml(NumberedForm(0)) + "</Tickets>");
    std::filesystem::create_directories(*this / "line/trainData");
    cv::imwrite(*this / "line/trainData/ruled.png", RuledTicket());
    // Called without an image, once the training picture is in place. The Classify adapter later
    // expects the answer "ruled", which is that picture's name without its ending.
    kcvClassifyTest(nullptr, path().c_str(), 3);
  }
};

// The folder is filled at the first call and lasts until the program ends, so the rows share it.
// The name need not exist yet: "saved.jpg" is written by the call that is tested.
std::string File(const std::string& name) {
  static const Files files;
  return files / name;
}

// Gets its record from the library itself, because made-up landmarks would hardly suit the page.
// The result is wrapped in Records, so that it can be passed as an argument to the calls that work
// from landmarks.
Records<LandmarkRecord> FindLandmarks() {
  Records<LandmarkRecord> record{std::vector<LandmarkRecord>(1)};
  kcvBookStretch_Getlandamarks(Image(LeftPage()), nullptr, record.values.data(), nullptr);
  return record;
}

// The same for the curve of a right page. Rows that stretch or show this curve must use RightPage
// too, or the curve would not belong to their picture.
Records<LandmarkRecord> FindCurves() {
  Records<LandmarkRecord> record{std::vector<LandmarkRecord>(1)};
  kcvBookStretch_EnsureCurve(Image(RightPage()), record.values.data(), 0, false);
  return record;
}

// Kept, because many calls use these records and finding them anew would cost a full analysis of
// the page each time.
ONCE(Landmarks, FindLandmarks())
ONCE(Curves, FindCurves())

template <class Level>
Records<Level> FallingTable() {
  // One entry for each level of an 8-bit channel. Filled from the back, the last gets 0 and the
  // first 255, so entry i holds 255 - i and the table inverts a picture.
  std::vector<Level> table(256);
  std::iota(table.rbegin(), table.rend(), 0);
  return {table};
}

// Recognition uses the layout found by an earlier call, so its row has to run this first. The text
// that the layout gives is not needed.
void LayOutSheet() {
  char code[1024];
  kcvOMR_LA(File("sheet.bmp").c_str(), "none", code, false);
}

// Gives the tracker the same desk that its row then shows it, so that the call meets a tracker
// that is already running.
void StartTracking() { kcvRect_Detect_Video_init(Image(Desk())); }

// This function returns 0 for success, which would pass for failure if it were read as a truth
// value.
bool DeletePoints(KImage* image, int mode) { return kcvDeletePointInBW(image, mode) == 0; }

// Turns the answer into success or failure: any name other than that of the training picture
// counts as failed.
bool Classify(KImage* image, const char* directory, int mode) {
  return kcvClassifyTest(image, directory, mode) == "ruled";
}

// Reads the templates before each call, because they are kept in the library and another test may
// have replaced them. The angle and the stamp are results that the table does not check, so they
// stay in local variables.
int RecogniseTicket(KImage* image, char* name, KCharPTArr paths) {
  kcvOTR_Read2(File("tickets.xml").c_str());
  float angle = 0;
  KPoint stamp;
  return kcvOTR_Reco2(image, name, paths, angle, stamp);
}

// Builds the description of the buffer from plain numbers, which can then be varied one by one
// like other arguments. The height comes before the width in it. The second call goes without a
// description, which the function must survive as well.
void DrawOnBuffer(unsigned char* buffer, const unsigned char* colour, const KLine* line, int pixelBytes,
                  int thickness) {
  const KLineBuffer description{kHeight, kWidth, pixelBytes, thickness};
  kcvDrawLineOnImageBuffer(buffer, colour, line, &description);
  kcvDrawLineOnImageBuffer(buffer, colour, line, nullptr);
}

// clang-format off
std::vector<Export> HandleExports() {
  // Promised marks a number that has to agree with something beside it: the width and height with
  // kPixels, or the length with the JPEG data. The row for clearing local memory makes the image
  // that it clears, since the scene is not of that kind. Drawing and light contrast call kcvInit
  // first, so that they work when run alone, and they count as keeping state for that reason.
  return {
    ROW(kcvInit, Desk, kKeepsState),
    ROW(kcvLoadImage, Desk, kPlain, File("desk.png"), 100, 50),
    ROW(kcvLoadJpgBuf, Desk, kPlain, Records<unsigned char>{Jpeg()}, Promised{static_cast<int>(Jpeg().size())}),
    ROW(kcvSaveImage, Desk, kPlain, File("saved.jpg"), kImage, 300, 300, 90),
    ROW(kcvCreate, Desk, kPlain, 30, 20, Modes{3, 1}, 1, 2, 3),
    ROW(kcvCreateImageFromArray, Desk, kPlain, Promised{kWidth}, Promised{kHeight}, 3, kPixels, true),
    ROW(kcvCreateImageFromArray1, Desk, kPlain, Promised{kWidth}, Promised{kHeight}, 3, kPixels, true),
    ROW(kcvClone, Desk, kPlain, kImage),
    ROW(kcvReleaseImage, Desk, kNoFailureValue, AnImageVariable()),
    ROW(kcvReleaseImage1, Desk, kNoFailureValue, kImage),
    ROW(kcvGetImageData, Desk, kPlain, kImage),
    ROW(kcvSetImageData, Desk, kPlain, kImage, Buffer<char>{1 << 18}, 0, 10, 0, 0, Promised{3}, true),
    ROW(kcvSetImageMemory, Desk, kPlain, kImage, kWidth, kHeight, 3, Buffer<char>{kPixels.count}, true),
    ROW(kcvCopyToRect, Desk, kPlain, kImage, kImage, 0, 0),
    ROW(kcvCreateLocalMemory, Desk, kPlain, kImage),
    ROW_THROUGH([](KImage* image) { return kcvClearLocalMemory(Image(kcvCreateLocalMemory(image))); },
                kcvClearLocalMemory, Desk, kPlain, kImage),
    ROW(kcvGetKImageMemType, Desk, kNoFailureValue, kImage),
    ROW(kcvShowImage, Desk, kNoFailureValue, kImage),
    ROW_AFTER(kcvInit, kcvDraw, Desk, kKeepsState | kNoFailureValue, kImage, 1, 2),
    ROW_AFTER(kcvInit, kcvLightContrast, Desk, kKeepsState, kImage, 120, 80),
  };
}

// Most of these run on the desk, with rectangles and lines that fit into 320 x 240. Modes lists
// the values of a parameter that chooses between ways of working, so that the branches are
// reached. Deleting points and enhancing text in black and white get the grey desk, and the search
// for punch holes gets a page that has some. The comparison sets the picture against itself in one
// rectangle, hence the count of 1.
std::vector<Export> BasicExports() {
  return {
    ROW(kcvGrayStyle, Desk, kPlain, kImage),
    ROW(kcvThreshold, Desk, kPlain, kImage, 128),
    ROW(kcvOptimalThreshold, Desk, kPlain, kImage),
    ROW(kcvAdaptiveThreshold, Desk, kPlain, kImage),
    ROW(kcvAdaptiveThresholdEx, Desk, kPlain, kImage, 0, 32),
    ROW(kcvAdaptiveThreshold2, Desk, kPlain, kImage),
    ROW(kcvBernsenThreshold, Desk, kPlain, kImage),
    ROW(kcvGradientAdaptiveThreshold, Desk, kPlain, kImage),
    ROW(kcvHistAdaptiveThreshold, Desk, kPlain, kImage),
    ROW(kcvTextEnhancementBW, GrayDesk, kPlain, kImage, 1.0F, false),
    ROW(kcvDetectEdge, Desk, kPlain, kImage, Modes{0, 1, 2, 3, 4}),
    ROW(kcvNoise, Desk, kPlain, kImage, Modes{0, 1, 3, 4}),
    ROW(kcvRemoveNoise, Desk, kPlain, kImage, 2, 3),
    ROW_THROUGH(DeletePoints, kcvDeletePointInBW, GrayDesk, kPlain, kImage, Modes{1, 2, 3}),
    ROW(kcvRmoveDust, Desk, kPlain, kImage, 0, 30),
    ROW(kcvPunchHold, PunchedPage, kPlain, kImage, true, false, 0, 0, 0),
    ROW(kcvFillBorder, Desk, kPlain, kImage, 8, 10, Modes{-1, 0, 1}, 200, 200, 200),
    ROW(kcvCompare, Desk, kPlain, kImage, kImage, 30, Records<KRect>{{kRect}}, Promised{1}),
    ROW(kcvRotateImage, Desk, kPlain, kImage, 30.0F),
    ROW(kcvRotateImageKeepSize, Desk, kPlain, kImage, 30.0F),
    ROW(kcvRotateImageLeft, Desk, kPlain, kImage),
    ROW(kcvResize, Desk, kPlain, kImage, Modes{0, 50}, 40, 1.5F, Modes{0, 1, 2, 3, 4}),
    ROW(kcvCut, Desk, kPlain, kImage, 0, 0, 100, 80),
    ROW(kcvMakeBorder, Desk, kPlain, kImage, 5, 6, 7, 8, Modes{2, 0, 1, 3, 4}, 1, 2, 3),
    ROW(kcvFlip, Desk, kPlain, kImage, 0),
    ROW(kcvMergerImage, Desk, kPlain, kImage, kImage, true, true),
    ROW(kcvInverse, Desk, kPlain, kImage),
    ROW(kcvFillRect, Desk, kPlain, kImage, 0, 0, 1, 1, 1, 2, 3, true),
    ROW(kcvDrawLine, Desk, kPlain, kImage, 5, 5, 200, 100, 1, 2, 3, 4),
    ROW(kcvDrawRectR, Desk, kPlain, kImage, kQuad, 1, 2, 3, 4),
    ROW_THROUGH(DrawOnBuffer, kcvDrawLineOnImageBuffer, Desk, kPlain, kPixels, Buffer<unsigned char>{3},
                Records<KLine>{{{5, 5, 200, 100}}}, Modes{3, 2, 1}, 4),
    ROW(kcvWaterMark, Desk, kPlain, kImage, "Copy 副本", 50, 60, 20, "Arial", false, false, false, 30.0F, 128.0F,
        1, 2, 3, 0.5F, 0.5F),
    ROW(kcvWaterMark1, Desk, kPlain, kImage, "Copy 副本", 50, 60, 20, "Arial", false, false, false, 30.0F, 128.0F,
        1, 2, 3, 0.5F, 0.5F),
    ROW(kcvWaterMark2, Desk, kPlain, kImage, "Copy 副本", "Arial", Modes{0, 20}, 1, 2, 3, 128.0F, Modes{2, 0, 1, 3, 4}),
  };
}

// Search areas such as 1, 1, 300, 230 stay within the desk. The keystone row copies the four
// corners out of kQuad, from the first to one past the last. The tracker's three functions share
// one state, so they are kept out of the test with threads, and the frame is shown after
// StartTracking.
std::vector<Export> DocumentExports() {
  return {
    ROW(kcvDetectRect, Desk, kPlain, kImage, Buffer<float>(), Buffer<KPoint>{4}, 1, 1, 300, 230),
    ROW(kcvDetectRect1, Desk, kPlain, kImage, 1, 1, 300, 230),
    ROW(kcvDetectRect2, Desk, kPlain, kImage, kRect),
    ROW(kcvDetectRectMulti, Desk, kPlain, kImage, 1, 1, 300, 230),
    ROW(kcvDetectRectMultiForScanner, Desk, kPlain, kImage, 0, 0, 0, 0),
    ROW(kcvDetectRectMultiForScanner2, Desk, kPlain, kImage, Buffer<KRectRArray>(), 0, 0, 0, 0),
    ROW(kcvDetectRectMultiForScannerBeta, Desk, kPlain, kImage, 0, 0, 0, 0),
    ROW(kcvDetectRectMultiForScannerBeta2, Desk, kPlain, kImage, Buffer<KRectRArray>(), 0, 0, 0, 0),
    ROW(kcvAdjustSkew, Desk, kPlain, kImage),
    ROW(kcvCutR, Desk, kPlain, kImage, kQuad),
    ROW(kcvCutR2, Desk, kPlain, kImage, Records<KRectR>{{kQuad}}),
    ROW(kcvKeystoneCorrection, Desk, kPlain, kImage, Records<KPoint>{{kQuad.corner, kQuad.corner + 4}}),
    ROW(kcvRect_Detect_Video_init, Desk, kKeepsState, kImage),
    ROW_AFTER(StartTracking, kcvRect_Detect_Video, Desk, kKeepsState, kImage, Buffer<KRectRArray>(), true),
    ROW(kcvRect_Detect_Video_end, Desk, kKeepsState),
  };
}

// The curve functions take tables of 256 levels, one as int and one as double. The effect on
// several rectangles gets two of them and the count 2, and it may leave the image changed when it
// fails. The last two rows need a display, so the tests expect them to fail even on a sound scene.
std::vector<Export> ToneExports() {
  return {
    ROW(kcvAdjustLevelAuto, Desk, kPlain, kImage),
    ROW(kcvAdjustLevelAutoOrda, Desk, kPlain, kImage, 255, 5, 1.1F, 0.9F),
    ROW(kcvImageStretch, Desk, kPlain, kImage, Modes{1234, 3, 4}, 255, 5, 1.1F, 0.9F),
    ROW(kcvCurvesAdjustment, Desk, kNoFailureValue, kImage, FallingTable<int>(), Modes{0, 1}),
    ROW(kcvMyCurves, Desk, kPlain, kImage, FallingTable<double>(), 0, 0, Modes{0, 1}),
    ROW(kcvGamaCorrection, Desk, kPlain, kImage, 2.2F),
    ROW(kcvLuminanceContrast, Desk, kPlain, kImage, 120.0, 90),
    ROW(kcvTextEnhancement, Desk, kPlain, kImage),
    ROW(kcvBackGroundSmooth, Desk, kPlain, kImage, false),
    ROW(kcvBrightBalance, Desk, kPlain, kImage, 0),
    ROW(kcvEnhancement3In1, Desk, kPlain, kImage, Modes{0, 1, 2}),
    ROW(kcvDetectBlankPage, Desk, kPlain, kImage, 200),
    ROW(kcvColorEnhance, Desk, kPlain, kImage),
    ROW(kcvImgAdjust, Desk, kPlain, kImage, 0, 200, 120, 80),
    ROW(kcvColorBlance, Desk, kPlain, kImage, 90, 100, 110),
    ROW(kcvShadowHighlight, Desk, kPlain, kImage, 30, 30),
    ROW(kcvColorDropout, Desk, kNoFailureValue, kImage, 0, 100),
    ROW(kcvRemoveRED, Desk, kPlain, kImage),
    ROW(kcvUnsharp, Desk, kPlain, kImage, 2.0F, 100, 0),
    ROW(kcvDeScreen, Desk, kPlain, kImage),
    ROW(kcvHalftone, Desk, kPlain, kImage, Modes{2, 3}, Modes{0, 4}, Modes{30, 0}, 20),
    ROW(kcvPSEffect, Desk, kPlain, kImage, Modes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
    ROW(kcvPSEffectEx, Desk, kPlain, kImage, Modes{10, 1, 3, 4, 9}, kRect),
    ROW(kcvPSEffectEx2, Desk, kChangesOnFailure, kImage, Modes{10, 9},
        Records<KRect>{{{0, 0, 9, 9}, kRect}}, Promised{2}),
    ROW(kcvAdjustLevelCustom, Desk, kNeedsDisplay, kImage),
    ROW(kcvCustomWay, Desk, kNeedsDisplay, kImage, 3),
  };
}

// Left, right and double pages go to the functions made for them. Landmarks come from the left
// page and curves from the right one, so most rows that use them run on that same page. Those for
// a double page get the left page's landmarks for both sides. Working out the edge takes a record
// and no picture, which is why the plain desk will do.
std::vector<Export> BookExports() {
  return {
    ROW(kcvBookStretch_landamarksStretch_left, LeftPage, kPlain, kImage),
    ROW(kcvBookStretch_landamarksStretch_right, RightPage, kPlain, kImage),
    ROW(kcvBookStretch_landamarksStretch_double, Spread, kPlain, kImage),
    ROW(kcvLab_Mat, LeftPage, kPlain, kImage),
    ROW(kcvLab_IplImage, Desk, kPlain, kImage),
    ROW(kcvBookStretch_Getlandamarks, LeftPage, kNoFailureValue, kImage, kImage, Buffer<LandmarkRecord>(),
        Buffer<LandmarkRecord>()),
    ROW(kcvBookStretch_Getlandamarks_double, Spread, kNoFailureValue, kImage, Buffer<LandmarkRecord>(),
        Buffer<LandmarkRecord>()),
    ROW(kcvBookStretch_landamarksStretch, LeftPage, kPlain, kImage, kImage, Landmarks(), Landmarks(),
        Landmarks(), Buffer<LandmarkRecord>(), false),
    ROW(kcvBookStretch_CurveShow, LeftPage, kPlain, kImage, Landmarks()),
    ROW(kcvBookStretch_CurveShow_double, Spread, kPlain, kImage, Landmarks(), Landmarks()),
    ROW(kcvBookStretch_JudgeAndSplit, Spread, kPlain, kImage, -1),
    ROW(kcvFlatteningResult, RightPage, kPlain, kImage, 0, Modes{-1, 0, 1, 3}, false, false),
    ROW(kcvBookStretch_EnsureCurve, RightPage, kPlain, kImage, Buffer<LandmarkRecord>(), Modes{0, 1, -1}, false),
    ROW(kcvBookStretch_CalculateEdge, Desk, kPlain, Curves()),
    ROW(kcvBookStretch_Stretch, RightPage, kPlain, kImage, Curves(), 0),
    ROW(kcvBookStretch_ShowCurve, RightPage, kPlain, kImage, Curves()),
    ROW(kcvBookStretch_FingerRemoval, LeftPage, kPlain, kImage, Modes{1, 2}),
    ROW(kcvBookStretch_inpaint, Desk, kPlain, kImage, Modes{0, 1, 2, 5}),
    ROW(kcvFillFinger, LeftPage, kPlain, kImage, 0, 10),
    ROW(kcvBook_RemoveFiger, Desk, kPlain, kImage, 0, 20, 60, 80, 10, Modes{-1, 200}, 200, 200),
    ROW(kcvBookStretch_GlassPlate, Desk, kChangesOnFailure, kImage, true, 10),
    ROW(kcvBookStretch_Enhance, Desk, kPlain, kImage),
  };
}

// Many of these keep templates or a layout between calls, and are marked so that they do not run
// on several threads at once. Sheet recognition is preceded by the layout of the same page. The
// ticket and classification rows go through adapters that prepare or interpret the call. Plate,
// banknote and slip each have a scene of their own, as the desk shows nothing to recognise.
std::vector<Export> RecognitionExports() {
  return {
    ROW(kcvRecogCodes, Desk, kNoFailureValue, kImage, kText, Buffer<int>(), true),
    ROW(kcvOMR_LA, Desk, kKeepsState, File("sheet.bmp"), File("desk.jpg"), kText, true),
    ROW_AFTER(LayOutSheet, kcvOMR_Recog, Desk, kKeepsState, File("sheet.xml"), File(""), 1, kText, kText),
    ROW(kcvOMR_Clear, Desk, kKeepsState),
    ROW(kcvOTR_Read2, Desk, kKeepsState, File("tickets.xml")),
    ROW_THROUGH(RecogniseTicket, kcvOTR_Reco2, Ticket, kKeepsState, kImage, Buffer<char>{128}, KCharPTArr()),
    ROW(kcvOTR_IDCardPlate, Plate, kNoFailureValue, kImage, Buffer<int>()),
    ROW(kcvOTR_RMB, Banknote, kPlain, kImage, Buffer<char>{256}),
    ROW(kcvLotteryRect, Slip, kPlain, kImage, File(""), Buffer<int>{24}, Buffer<int>{71}),
    ROW(kcvLotteryDraw, Slip, kPlain, kImage, "07 12", Records<int>{{20, 40}}, Records<int>{{-10, 30}}),
    ROW_THROUGH(Classify, kcvClassifyTest, RuledTicket, kKeepsState, kImage, File(""), Modes{4, 3}),
  };
}
// clang-format on

}  // namespace

// Builds the list anew at each call, which is cheap: scenes are passed as functions and arguments
// stand inside the calls, so nothing is drawn and no export runs until a test uses a row. A new
// family of rows must be added to the loop here, or the comparison with the export list fails.
std::vector<Export> EveryExport() {
  std::vector<Export> all;
  for (const auto family :
       {HandleExports, BasicExports, DocumentExports, ToneExports, BookExports, RecognitionExports}) {
    // The rows belong to a temporary vector that lives as long as this loop, so they can be moved
    // out of it.
    for (Export& row : family()) all.push_back(std::move(row));
  }
  return all;
}

}  // namespace kcv::test
