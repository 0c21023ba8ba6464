// The tracker as a host sees it, on drawn films of a dark mat.
#include <algorithm>
#include <chrono>

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include <kcv/document.h>

#include "core/matrix.h"
#include "core/records.h"
#include "document/video/edge_stage.h"
#include "document/video/masks.h"
#include "document/video/tracker.h"
#include "platform/clock.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/sheets.h"

namespace kcv::test {
namespace {

using namespace std::chrono_literals;

const cv::Size kFrame(1250, 940);  // 1000 x 752 to the tracker.
// Corners name pixels, so the last column is 1249 and the last row 939.
const Quad kWholeFrame{{{0, 0}, {1249, 0}, {1249, 939}, {0, 939}}};
// From a quarter to three quarters of each side, with fractions dropped: 1250 / 4 = 312.5 gives
// 312, and 3 * 1250 / 4 = 937.5 gives 937.
const Quad kCentre{{{312, 235}, {937, 235}, {937, 705}, {312, 705}}};
// The letter measures 420 x 580 and the note 280 x 360, so a call for the largest document must
// give the letter.
const Sheet kLetter{{380, 470}, {420, 580}, 10};
const Sheet kNote{{950, 420}, {280, 360}, -20, {.lines = 12, .seed = 2}};

cv::Mat Scene(const std::vector<Sheet>& sheets = {}) { return DrawSheetsOnMat(kFrame, sheets); }

// With an arm that comes in from the bottom edge.
cv::Mat WithHand(const cv::Mat& scene, cv::Point palm) {
  const cv::Scalar skin(120, 150, 205);
  cv::Mat covered = scene.clone();
  // The arm runs on to 100 rows below the frame, so that its rounded end is cut off and it leaves
  // through the bottom edge.
  cv::line(covered, palm, {palm.x + 100, scene.rows + 100}, skin, 90);
  cv::ellipse(covered, palm, {70, 95}, 0, 0, 360, skin, cv::FILLED);
  return covered;
}

const cv::Scalar kRuling = cv::Scalar::all(70);

cv::Mat RuledMat() {
  cv::Mat mat = Scene();
  for (int y = 30; y < mat.rows; y += 80) cv::line(mat, {0, y}, {mat.cols, y}, kRuling, 8);
  return mat;
}

// On the ruled mat, with a cable of the ruling's colour running out from under it.
cv::Mat SheetOnCable(const Sheet& sheet) {
  cv::Mat scene = RuledMat();
  // Half the sheet's width of this cable ends up beneath the sheet, which is laid on afterwards,
  // and 0.3 of the width sticks out. At a centre of y = 470 it runs midway between the rulings at
  // 430 and 510.
  cv::line(scene, sheet.centre, sheet.centre + cv::Point2f(0.8F * sheet.size.width, 0), kRuling, 8);
  LayPicture(scene, DrawTextPage(sheet.size, sheet.style), OutlineOf(sheet));
  return scene;
}

// Runs the edge stage alone on a fresh tracker state that has seen `before` as its first frame. A
// test can thereby prove that a later stage must have found the document.
bool EdgeStageFindsDocument(const cv::Mat& before, const cv::Mat& after) {
  VideoTrackerState state;
  initVideoTracker(state, WorkingFrame(before).image);
  RunEdgeStage(state, ColourEdgeMap(SmoothFrame(WorkingFrame(after).image)));
  return !state.edgeQuads.empty();
}

// Drives the exported tracker, whose state outlives a test. The clock is therefore held at a fixed
// instant and OpenCV's random generator reset before each test, and both clock and tracker are let
// go afterwards.
class Film : public testing::Test {
 protected:
  Film() {
    HoldClock(Instant());
    cv::theRNG() = cv::RNG();
  }
  ~Film() override {
    HoldClock(std::nullopt);
    kcvRect_Detect_Video_end();
  }

  void Start(const cv::Mat& scene) { ASSERT_TRUE(kcvRect_Detect_Video_init(Image(Shot(scene)))); }

  // Passes one frame to the tracker and expects the call to succeed, whether or not there is a
  // document in it.
  KRectRArray Show(const cv::Mat& scene, bool largestOnly = false) {
    KRectRArray found;
    EXPECT_TRUE(kcvRect_Detect_Video(Image(Shot(scene)), &found, largestOnly));
    return found;
  }

  // One frame of movement, and a long pause.
  KRectRArray Settle(const cv::Mat& scene) {
    // The first of these frames may differ from what came before and counts as movement. The
    // answers to the first three are dropped, and the fourth is the one that the tests judge.
    for (int frame = 0; frame < 3; ++frame) Show(scene);
    const KRectRArray found = Show(scene);
    cv::Mat picture = scene.clone();
    for (int i = 0; i < found.count; ++i) cv::polylines(picture, ToQuad(found.rects[i]), true, {0, 0, 255}, 3);
    KeepPicture(std::to_string(frames_), picture);
    return found;
  }

 private:
  // Each frame has sensor noise of its own.
  cv::Mat Shot(const cv::Mat& scene) { return Noisy(scene, 3, ++frames_); }

  // Counts the frames drawn, the one for the start included. It seeds their noise, so two shots of
  // one scene differ while a rerun of the test gives the same pixels, and it names the kept
  // pictures.
  int frames_ = 0;
};

// The centre and the whole frame are computed, not detected, so they are compared exactly.
// Detected sheets go through Reports, which allows for noise.
MATCHER_P(IsOnly, corners, "") { return arg.count == 1 && ToQuad(arg.rects[0]) == corners && arg.rects[0].angle == 0; }

// Compares by position in the list, so the order of the documents is tested too. The counts are
// compared first, which keeps the index within `sheets`.
testing::AssertionResult Reports(const KRectRArray& found, const std::vector<Sheet>& sheets) {
  if (found.count != std::ssize(sheets)) return testing::AssertionFailure() << found.count << " documents";
  for (int i = 0; i < found.count; ++i) {
    const double overlap = Overlap(OutlineOf(found.rects[i]), OutlineOf(sheets[i]));
    if (overlap < 0.9) return testing::AssertionFailure() << "document " << i << " overlaps by " << overlap;
  }
  return testing::AssertionSuccess();
}

TEST_F(Film, AnEmptyMatGivesTheCentreForFiveSecondsAndThenTheWholeFrame) {
  HoldClock(Instant(100s));
  Start(Scene());
  EXPECT_THAT(Show(WithHand(Scene(), {600, 400})), IsOnly(kCentre)) << "moving before any pause";
  // One millisecond short of five seconds after the start at 100 s. The next step, at exactly 105
  // s, must already give the whole frame.
  HoldClock(Instant(104999ms));
  EXPECT_THAT(Settle(Scene()), IsOnly(kCentre));
  HoldClock(Instant(105s));
  EXPECT_THAT(Show(Scene()), IsOnly(kWholeFrame));
}

TEST_F(Film, FollowsSheetsAsTheyComeAndGo) {
  const cv::Mat letter = Scene({kLetter});
  Start(Scene());
  EXPECT_THAT(Show(letter), IsOnly(kCentre)) << "not before it lies still";
  EXPECT_TRUE(Reports(Settle(letter), {kLetter}));

  // The palm crosses the sheet in three frames, and the letter must be reported throughout
  // although it is partly hidden.
  for (int x = 200; x <= 600; x += 200) EXPECT_TRUE(Reports(Show(WithHand(letter, {x, 500})), {kLetter}));
  EXPECT_TRUE(Reports(Settle(letter), {kLetter}));

  const cv::Mat both = Scene({kLetter, kNote});
  EXPECT_TRUE(Reports(Settle(both), {kLetter, kNote}));
  EXPECT_TRUE(Reports(Show(both, true), {kLetter}));

  // The letter leaves and comes back, and is then listed after the note: the order is that of
  // finding, not of size or place. The call for the largest must still pick it from second place.
  EXPECT_TRUE(Reports(Settle(Scene({kNote})), {kNote}));
  EXPECT_TRUE(Reports(Settle(both), {kNote, kLetter}));
  EXPECT_TRUE(Reports(Show(both, true), {kLetter}));
  // The clock has not moved since the start, so it is the documents found meanwhile that rule out
  // the centre, not the five seconds.
  EXPECT_THAT(Settle(Scene()), IsOnly(kWholeFrame)) << "the centre does not come back";
}

TEST_F(Film, KeepsASheetThatWasThereAtTheStartWhileAHandRestsOnItsMargin) {
  const cv::Mat letter = AsGray(Scene({kLetter}));
  Start(letter);
  EXPECT_TRUE(Reports(Show(letter), {kLetter}));
  // The palm reaches up to 820 - 95 = 725, and so over the sheet's lower edge, which lies around y
  // = 755.
  EXPECT_TRUE(Reports(Settle(AsGray(WithHand(Scene({kLetter}), {430, 820}))), {kLetter}));
}

TEST_F(Film, IgnoresAFaintPatchUnlessItBearsPrint) {
  const cv::Rect patch(200, 200, 400, 300);
  cv::Mat scene = Scene();
  scene(patch) += cv::Scalar::all(25);
  Start(Scene());
  EXPECT_THAT(Settle(scene), IsOnly(kCentre));

  DrawText(scene, {240, 240, 320, 220}, 30, kPaper);
  // Starting again from the bare mat makes the patch and its print arrive together, as one change.
  Start(Scene());
  EXPECT_TRUE(Reports(Settle(scene), {{{400, 350}, patch.size()}}));
}

// The cable spoils the sheet's outline. Only segmentation, which knows its colour from the mat, tells the two apart.
TEST_F(Film, SegmentsASheetThatHasNoCleanOutline) {
  // `workers` is how many quadrant workers are expected to run. Each prints two lines, so the
  // large sheet must give eight and the small one none.
  const struct {
    Sheet sheet;
    int workers;
  } cases[] = {{{{600, 470}, {400, 330}, 0, {.lines = 10}}, 0}, {{{600, 470}, {620, 500}}, 4}};
  for (const auto& [sheet, workers] : cases) {
    const cv::Mat scene = SheetOnCable(sheet);
    // Without this check the edge stage might find the sheet, and the rest would say nothing about
    // segmentation.
    ASSERT_FALSE(EdgeStageFindsDocument(RuledMat(), scene));
    Start(RuledMat());
    testing::internal::CaptureStdout();
    const KRectRArray found = Settle(scene);
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStdout(), '\n'), 2 * workers);
    EXPECT_TRUE(Reports(found, {sheet}));

    cv::Mat replaced = RuledMat();
    LayPicture(replaced, DrawTextPage(kNote.size, kNote.style), OutlineOf(kNote));
    EXPECT_TRUE(Reports(Settle(replaced), {kNote}));
  }
}

TEST_F(Film, StartsAfreshWhenStoppedOrGivenAnotherShapeOfFrame) {
  // There is no Start here: the first frame starts the tracker and gives the whole frame, and the
  // second reports the sheet that was there from the beginning.
  EXPECT_THAT(Show(Scene({kLetter})), IsOnly(kWholeFrame));
  EXPECT_TRUE(Reports(Show(Scene({kLetter})), {kLetter}));

  const cv::Mat upright = DrawSheetsOnMat({400, 500}, {});
  EXPECT_THAT(Show(upright), IsOnly(Quad{{{0, 0}, {399, 0}, {399, 499}, {0, 499}}}));
  EXPECT_THAT(Show(upright), IsOnly(Quad{{{100, 125}, {300, 125}, {300, 375}, {100, 375}}}));

  EXPECT_TRUE(kcvRect_Detect_Video_end());
  EXPECT_THAT(Show(upright), IsOnly(Quad{{{0, 0}, {399, 0}, {399, 499}, {0, 499}}}));
}

TEST_F(Film, AFailedCallChangesNothingAndNoCallChangesItsFrame) {
  const cv::Mat pixels = DrawSheetsOnMat({1000, 800}, {kLetter});  // Of the working size, so never scaled.
  const Image frame(pixels);
  ASSERT_TRUE(kcvRect_Detect_Video_init(frame));

  KRectRArray found;
  // Marks left in the result, to show that a failed call writes nothing and that a successful one
  // also clears the entries it does not use.
  found.count = 7;
  found.rects[5].angle = 1;
  EXPECT_FALSE(kcvRect_Detect_Video_init(nullptr));
  EXPECT_FALSE(kcvRect_Detect_Video(Image(Scene()), nullptr, false));
  EXPECT_FALSE(kcvRect_Detect_Video(nullptr, &found, false));
  EXPECT_EQ(found.count, 7);

  EXPECT_TRUE(kcvRect_Detect_Video(frame, &found, false));
  // Had one of the failed calls stopped or restarted the tracker, this would be the whole frame.
  EXPECT_TRUE(Reports(found, {kLetter}));
  EXPECT_EQ(found.rects[5].angle, 0);
  EXPECT_TRUE(SamePixels(frame.Pixels(), pixels));
}

TEST_F(Film, SurvivesFramesThatAreMereStrips) {
  // Scaled to a width of 1000, as the other films are, the first strip would keep a third of a
  // row.
  for (const cv::Size size : {cv::Size(3000, 1), cv::Size(2, 3000), cv::Size(1000, 12)}) {
    Start(cv::Mat::zeros(size, CV_8UC3));
    EXPECT_EQ(Settle(RandomImage(size, 3)).count, 1);
  }
}

}  // namespace
}  // namespace kcv::test
