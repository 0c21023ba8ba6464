/*
 * Runs the sheet detectors on drawn scenes and compares the outlines they find with the known
 * ones. Detect gives detectors of the same signature a common call, and AreExactly judges the
 * result by count and overlap. Other tests cover regions, capacities, fallbacks and the two
 * scanner helpers QuadsFromMask and RefineQuad. Several expected values differ between detectors
 * on purpose, because callers see those differences.
 */
#include <gmock/gmock.h>

#include <kcv/document.h>

#include "core/matrix.h"
#include "core/records.h"
#include "document/scanner_quads.h"
#include "document/tilted_sheets.h"
#include "support/image.h"

namespace kcv::test {
namespace {

using Detector = KRectRArray (*)(KImage*, int, int, int, int);

constexpr Detector kScannerDetectors[] = {kcvDetectRectMultiForScanner, kcvDetectRectMultiForScannerBeta};
constexpr Detector kMultiDetectors[] = {kcvDetectRectMulti, kScannerDetectors[0], kScannerDetectors[1]};

// The default region of four zeros stands for the whole image.
KRectRArray Detect(Detector detect, const cv::Mat& photo, const KRect& region = {}) {
  return detect(Image(photo), region.left, region.top, region.right, region.bottom);
}

testing::AssertionResult AreExactly(const KRectRArray& found, const std::vector<Sheet>& sheets) {
  // With the count checked first, a good overlap for each sheet also rules out extra finds.
  if (found.count != std::ssize(sheets)) return testing::AssertionFailure() << found.count << " found";
  for (const Sheet& sheet : sheets) {
    const double overlap = BestOverlap(found, OutlineOf(sheet));
    if (overlap < 0.93) return testing::AssertionFailure() << "overlap " << overlap << " with " << sheet;
  }
  return testing::AssertionSuccess();
}

const std::vector<Sheet> kThreeSheets{
    {{400, 330}, {560, 400}, -8}, {{1150, 420}, {400, 560}, 21}, {{560, 900}, {600, 340}}};

cv::Mat ThreeSheets() { return Noisy(DrawSheetsOnMat({1600, 1200}, kThreeSheets), 2); }

TEST(Detectors, FindATiltedSheetThatIsThenCroppedUpright) {
  for (const auto& [sheet, photo] : TiltedSheets()) {
    SCOPED_TRACE(sheet);
    const Image image(photo);
    // The angle of the top edge, or of the left one when that lies between -90 and 0.
    const double sideAngle = sheet.degrees >= 0 ? -sheet.degrees : -sheet.degrees - 90;
    // kcvDetectRect1 reports 0 whatever the tilt. For a sheet at -20 degrees kcvDetectRectMulti
    // gives 20, while the scanner detectors give 20 - 90 = -70. The crop must come out upright in
    // each case.
    const std::pair<Detector, double> detectors[] = {{kcvDetectRect1, 0},
                                                     {kcvDetectRectMulti, -sheet.degrees},
                                                     {kcvDetectRectMultiForScanner, sideAngle},
                                                     {kcvDetectRectMultiForScannerBeta, sideAngle}};
    for (const auto& [detect, angle] : detectors) {
      const KRectRArray found = detect(image, 0, 0, 0, 0);
      ASSERT_TRUE(AreExactly(found, {sheet}));
      EXPECT_NEAR(found.rects[0].angle, angle, 0.5);
      EXPECT_TRUE(ShowsUpright(TakePixels(kcvCutR2(image, found.rects)), sheet));
    }
  }
}

TEST(Detectors, FindEverySheetAndNothingOnAnEmptyMat) {
  for (const Detector detect : kMultiDetectors) {
    EXPECT_TRUE(AreExactly(Detect(detect, ThreeSheets()), kThreeSheets));
    EXPECT_EQ(Detect(detect, Noisy(DrawSheetsOnMat(kSceneSize, {}), 2)).count, 0);
  }
  EXPECT_TRUE(AreExactly(Detect(kcvDetectRectMulti, ThreeSheets() / 5), kThreeSheets)) << "Underexposed.";
}

TEST(Detectors, ReportTheSameSheetAtTheirLargestReductions) {
  const Sheet sheet{{2500, 700}, {1500, 900}, 7};
  // Corners must come back in the coordinates of this large photo, however much a detector shrinks
  // it for its search.
  const cv::Mat photo = DrawSheetsOnMat({4200, 1400}, {sheet});
  for (const Detector detect : kMultiDetectors) EXPECT_TRUE(AreExactly(Detect(detect, photo), {sheet}));
}

TEST(Detectors, StopAtTheirCapacity) {
  cv::Mat bed(830, 830, CV_8UC3, kMat);
  // This lays out 121 patches, more than the scanner detectors can return.
  for (int i = 0; i < 11 * 11; ++i) bed(cv::Rect(25 + i % 11 * 72, 25 + i / 11 * 72, 50, 50)) = kPaper;
  for (const Detector detect : kScannerDetectors) EXPECT_EQ(Detect(detect, bed).count, 100);
  EXPECT_EQ(Detect(kcvDetectRectMulti, bed).count, 0) << "Each is below 1/200 of the image.";
  // In this section 6 * 6 = 36 patches fit, and each has 2500 pixels, above 440 * 440 / 200 = 968.
  // So it is the limit of 20 that cuts the result.
  EXPECT_EQ(Detect(kcvDetectRectMulti, bed({0, 0, 440, 440})).count, 20);
}

TEST(Detectors, SearchOnlyTheirRegion) {
  const cv::Mat photo = ThreeSheets();
  // The region runs past the image's height of 1200 and is cut there, not rejected.
  const KRect pastTheBottom{100, 690, 900, 1500};
  EXPECT_TRUE(AreExactly(Detect(kcvDetectRectMulti, photo, pastTheBottom), {kThreeSheets[2]}));
  EXPECT_TRUE(AreExactly(Detect(kcvDetectRect1, AsGray(photo), pastTheBottom), {kThreeSheets[2]}));
  EXPECT_TRUE(AreExactly(kcvDetectRect2(Image(photo), pastTheBottom), {kThreeSheets[2]}));
  EXPECT_EQ(Detect(kcvDetectRectMulti, photo, {-900, -900, -100, -100}).count, 0);
  // A region whose right side lies left of its left side is ignored, and all three sheets are
  // found.
  EXPECT_EQ(Detect(kcvDetectRectMulti, photo, {900, 0, 100, 500}).count, 3);
  EXPECT_EQ(kcvDetectRect2(nullptr, pastTheBottom).count, 0);
}

TEST(DetectRect, FallsBackOnTheSearchedAreaAndOnlyThenWritesTheAngle) {
  struct Case {
    cv::Size patch;
    cv::Scalar colour;
    KRect region;
    Quad corners;
    float angle;
  };
  // Corners are the last pixels inside, so 43 columns from 100 end at 142. A found patch starts at
  // the bottom left, the fallback at the top left.
  const Quad patch{{{100, 152}, {100, 100}, {142, 100}, {142, 152}}};
  const Quad whole{{{0, 0}, {639, 0}, {639, 479}, {0, 479}}};
  // The sizes and colours lie close to the limits: one column or one row less and the patch is no
  // longer found. A region starting at -1 or at the image's width of 640 is ignored, which is why
  // the third patch is found outside its region. The last region is valid and cut to 639, so it
  // becomes the fallback itself.
  const Case cases[] = {
      {{43, 53}, {81, 81, 81}, {}, patch, 7},
      {{43, 53}, {121, 0, 0}, {}, patch, 7},
      {{43, 53}, {0, 110, 110}, {-1, 200, 50, 300}, patch, 7},
      {{43, 53}, {80, 90, 90}, {}, whole, 0},
      {{42, 53}, kPaper, {}, whole, 0},
      {{43, 52}, kPaper, {640, 0, 700, 50}, whole, 0},
      {{43, 53}, kPaper, {300, 200, 700, 400}, {{{300, 200}, {639, 200}, {639, 399}, {300, 399}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    cv::Mat photo(480, 640, CV_8UC3, kMat);
    photo(cv::Rect({100, 100}, c.patch)) = c.colour;
    KPoint corners[4];
    // The 7 is a marker: it survives when a patch is found and becomes 0 in the fallback.
    float angle = 7;
    ASSERT_TRUE(
        kcvDetectRect(Image(photo), &angle, corners, c.region.left, c.region.top, c.region.right, c.region.bottom));
    EXPECT_EQ(ToQuad(corners), c.corners);
    EXPECT_EQ(angle, c.angle);
  }
}

TEST(Detectors, FindASheetThatRunsOffTheImage) {
  cv::Mat photo(600, 500, CV_8UC3, kMat);
  photo({0, 100, 300, 400}) = kPaper;
  for (const Detector detect : kScannerDetectors) {
    EXPECT_TRUE(AreExactly(Detect(detect, photo), {{{150, 300}, {300, 400}}}));
  }
  // This detector does not limit its corners to the image, so callers have to expect negative
  // coordinates.
  EXPECT_EQ(Detect(kcvDetectRectMulti, photo).rects[0].corner[0].x, -19);
}

TEST(ScannerDetectors, FillTheCallersArrayOnlyWithDocuments) {
  const auto& [sheet, photo] = TiltedSheets()[3];
  for (const auto detect : {kcvDetectRectMultiForScanner2, kcvDetectRectMultiForScannerBeta2}) {
    KRectRArray found;
    // The tiny region has no effect here: the whole sheet is still found.
    EXPECT_TRUE(detect(Image(photo), &found, 1, 1, 2, 2));
    // A grey image is refused and the array stays as it was, which the last check relies on.
    EXPECT_FALSE(detect(Image(AsGray(photo)), &found, 0, 0, 0, 0));
    EXPECT_TRUE(AreExactly(found, {sheet}));
  }
}

TEST(ScannerDetectors, TellALightLidFromTheSheetsOnlyByEdges) {
  const Sheet sheet{{300, 300}, {300, 400}, 10};
  const cv::Mat scan = DrawSheetsOnMat({700, 600}, {sheet}, cv::Scalar::all(110));
  EXPECT_TRUE(AreExactly(Detect(kcvDetectRectMultiForScannerBeta, scan), {sheet}));
  // Against a lid of grey 110 this detector takes the entire scan for one document.
  EXPECT_TRUE(AreExactly(Detect(kcvDetectRectMultiForScanner, scan), {{{350, 300}, {700, 600}}}));
}

TEST(ScannerDetectors, JoinPiecesButNotTheRimOfTheGlass) {
  cv::Mat mask = cv::Mat::zeros(200, 300, CV_8UC1);
  // This rim is 8 columns from the first piece, closer than the 12 columns between the two pieces,
  // yet it must not be joined. The 12 x 12 square is dropped.
  mask.colRange(0, 2) = 255;
  mask({10, 50, 60, 80}) = 255;
  mask({82, 50, 60, 80}) = 255;
  mask({200, 50, 12, 12}) = 255;
  EXPECT_THAT(QuadsFromMask(mask), testing::ElementsAre(Quad{{{10, 129}, {10, 50}, {141, 50}, {141, 129}}}));
}

TEST(ScannerDetectors, TightenAQuadOrLeaveItWhereNothingIsBright) {
  const Quad loose{{{20, 180}, {20, 10}, {250, 10}, {250, 180}}};
  cv::Mat gray = cv::Mat::zeros(200, 300, CV_8UC1);
  // With no bright pixel to tighten to, the quad comes back unchanged.
  EXPECT_EQ(RefineQuad(loose, gray, gray), loose);
  gray({50, 40, 151, 101}) = 200;
  EXPECT_EQ(RefineQuad(loose, gray, gray), (Quad{{{50, 140}, {50, 40}, {200, 40}, {200, 140}}}));
}

}  // namespace
}  // namespace kcv::test
