/*
 * Runs the page clean-up calls on drawn pages and measures what became of paper, ink and stamps.
 * The masks come from the clean drawing or from exact colours in the input, so each check averages
 * the result over pixels whose origin is known. Averages with limits absorb the noise and the
 * uneven light, while the flat bars and the blank-page scores are compared exactly. The calls
 * change the image they are given, except for the blank-page check, which only reads it.
 */
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/tone.h>

#include "core/matrix.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "swatches.h"
#include "tone/blank_page.h"
#include "tone/ink_regions.h"

namespace kcv::test {
namespace {

const cv::Size kPageSize(900, 1200);

// A yellowed page in uneven light, and where its paper and its ink are.
struct OldPage {
  explicit OldPage(cv::Size size, double rightBrightness) {
    const cv::Mat clean = DrawTextPage(size, {.paper = {150, 195, 220}, .ink = {25, 30, 35}});
    photo = Noisy(Shaded(clean, rightBrightness), 2);
    // Both masks are taken before shading and noise, while paper is exactly 220 and ink exactly 35
    // in red. Two rounds of erosion with the default 3 x 3 kernel keep the paper mask two pixels
    // away from the letters, so their soft edges don't pull the average down.
    cv::erode(Plane(clean, 2) == 220, paper, cv::Mat(), {-1, -1}, 2);
    ink = Plane(clean, 2) == 35;
  }

  void ExpectDarkOnWhite(const cv::Mat& result, double darkestPaper = 253) const {
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_GT(cv::mean(result, paper)[channel], darkestPaper) << channel;
      EXPECT_LT(cv::mean(result, ink)[channel], 45) << channel;
    }
  }

  cv::Mat photo, paper, ink;
};

TEST(BackgroundSmooth, WhitensYellowedPaper) {
  const OldPage page(kPageSize, 0.9);
  const Image image(page.photo);
  ASSERT_TRUE(kcvBackGroundSmooth(image, false));
  KeepPicture("steep", image.Pixels());
  page.ExpectDarkOnWhite(image.Pixels());

  const Image gentle(page.photo);
  ASSERT_TRUE(kcvBackGroundSmooth(gentle, true));
  // Channels are in blue, green, red order. The gentle curve brings red to white but leaves blue
  // behind, so some of the yellow stays.
  const cv::Scalar tint = cv::mean(gentle.Pixels(), page.paper);
  EXPECT_GT(tint[2], 253);
  EXPECT_LT(tint[0], 230);
}

TEST(BackgroundSmooth, MeasuresThePageAndNotItsDarkSurround) {
  const cv::Rect sheet(300, 300, 600, 800);
  cv::Mat photo = Flat({10, 10, 10}, {1200, 1400});
  const cv::Mat page = DrawTextPage(sheet.size(), {.paper = cv::Scalar::all(230), .ink = cv::Scalar::all(120)});
  // The target is a view of the same size and type, so the copy lands inside the photo instead of
  // in a new buffer.
  page.copyTo(photo(sheet));
  const Image image(photo);
  ASSERT_TRUE(kcvBackGroundSmooth(image, false));

  // Measured with the desk, the gray print would count as paper and fade.
  const cv::Mat result = image.Pixels()(sheet);
  EXPECT_LT(cv::mean(result, Plane(page, 0) == 120)[0], 125);
  EXPECT_GT(cv::mean(result, Plane(page, 0) == 230)[0], 253);
}

TEST(BrightBalance, RemovesAStrongShadowAtFullAndAtHalfSize) {
  for (const cv::Size size : {kPageSize, cv::Size(1520, 2000)}) {
    const OldPage page(size, 0.6);
    const Image colour(page.photo);
    // The colour call ends in gray, equal to balancing a gray version made beforehand. The two
    // agree only if that version uses the same channel weights, here the swapped ones.
    const Image gray(AsGray(page.photo, GrayWeights::kSwapped));
    ASSERT_TRUE(kcvBrightBalance(colour, 0) && kcvBrightBalance(gray, 4));
    KeepPicture("balanced", colour.Pixels());
    page.ExpectDarkOnWhite(colour.Pixels());
    EXPECT_TRUE(SamePixels(colour.Pixels(), AsColour(gray.Pixels())));
  }
}

TEST(Enhancement3In1, MapsInkByItsDistanceFromThePaper) {
  // So much ink that the paper's level is corrected, up to its limit of 220.
  const CurvePoints bars{{45, 0}, {46, 2}, {65, 5}, {115, 74}, {145, 181}, {165, 227}};
  cv::Mat page = FlatGray(255, {400, 400});
  int x = 60;
  // The map is sorted, so the bars run from dark to light, the first at x = 100. Each is 8 wide
  // with 32 columns of paper before the next.
  for (const auto& [level, unused] : bars) page({x += 40, 40, 8, 320}) = level;
  const Image image(page);
  ASSERT_TRUE(kcvEnhancement3In1(image, 0));
  const cv::Mat result = image.Pixels();
  for (const auto& [level, tone] : bars) EXPECT_EQ(cv::mean(result, page == level)[0], tone) << level;
  EXPECT_EQ(cv::mean(result, page == 255)[0], 255);
}

TEST(InkRegions, AreDarkAndHaveSharpEdgesAwayFromTheBorder) {
  cv::Mat page = FlatGray(200, {400, 400});
  // On a flat page the background comes out at nine tenths of the paper: 200 gives 180.
  EXPECT_TRUE(SamePixels(FindInkRegions(page).background, FlatGray(180, page.size())));

  cv::circle(page, {280, 280}, 30, 90, cv::FILLED);
  // Blurring has to come before the line, the mark and the speck are drawn. They must keep sharp
  // edges, so that only the disc is rejected for its softness.
  cv::GaussianBlur(page, page, {}, 10);
  page({0, 100, 200, 4}) = 20;
  // This mark lies 5 pixels from the left edge without touching it. It is dropped, while the line
  // above, which starts at the edge but runs 200 pixels inwards, is kept whole.
  page({5, 200, 15, 15}) = 20;
  page.at<std::uint8_t>(200, 200) = 0;
  const cv::Mat_<std::uint8_t> mask = FindInkRegions(page).mask;
  EXPECT_EQ(mask(101, 150), 255) << "a line";
  EXPECT_EQ(mask(101, 0), 255) << "the same line at the border";
  EXPECT_EQ(mask(207, 12), 0) << "a mark at the border alone";
  EXPECT_EQ(mask(280, 280), 0) << "a soft shadow";
  EXPECT_EQ(mask(200, 200), 0) << "a speck";
}

TEST(Stamps, AreKeptDroppedOrRemovedAsAsked) {
  const cv::Vec3b red(50, 50, 235), blue(215, 25, 20), ink(30, 30, 30), white(255, 255, 255), black(0, 0, 0);
  cv::Mat page = DrawTextPage(kPageSize, {.paper = cv::Scalar::all(235), .ink = cv::Scalar(ink)});
  cv::circle(page, {300, 400}, 120, red, 10);
  cv::circle(page, {600, 800}, 120, blue, 10);

  struct Case {
    const char* name;
    void (*adjust)(KImage*);
    cv::Vec3b red, blue, ink;
  };
  // Dropping red fills the stamp with the paper's 235, while removing it gives pure white. Both
  // must leave the blue stamp and the ink alone.
  const Case cases[] = {
      {"keep red", [](KImage* i) { kcvEnhancement3In1(i, 10); }, {0, 0, 255}, black, black},
      {"keep blue", [](KImage* i) { kcvEnhancement3In1(i, 2); }, black, {255, 0, 0}, black},
      {"keep none", [](KImage* i) { kcvEnhancement3In1(i, 7); }, black, black, black},
      {"drop red", [](KImage* i) { kcvColorDropout(i, 0, 20); }, {235, 235, 235}, blue, ink},
      {"remove red", [](KImage* i) { kcvRemoveRED(i); }, white, blue, ink},
  };
  for (const Case& c : cases) {
    const Image image(page);
    c.adjust(image);
    KeepPicture(c.name, image.Pixels());
    for (const auto& [before, after] : {std::pair(red, c.red), {blue, c.blue}, {ink, c.ink}}) {
      cv::Mat where;
      // The circles are drawn without smoothing, so an exact match finds the whole stamp,
      // including where it covers text.
      cv::inRange(page, before, before, where);
      // The largest difference over the channels counts, so one wrong channel can't hide behind
      // two good ones.
      EXPECT_LT(cv::norm(cv::mean(image.Pixels(), where) - cv::Scalar(after), cv::NORM_INF), 30) << c.name << before;
    }
  }
}

TEST(BlankPage, NoiseIsBlankAndOneLineOfTextIsNot) {
  cv::Mat page(kA4At300Dpi, CV_8UC3, kPaper);
  const cv::Mat noisy = Noisy(page, 3);
  const Image blank(noisy);
  EXPECT_TRUE(kcvDetectBlankPage(blank, 0));
  // The noisy page passes a limit of 0 but not one of -1, so the limit itself still counts as
  // blank.
  EXPECT_FALSE(kcvDetectBlankPage(blank, -1));
  EXPECT_TRUE(SamePixels(blank.Pixels(), noisy));

  page = noisy.clone();
  DrawText(page, {250, 400, 2000, 80}, 70);
  EXPECT_FALSE(kcvDetectBlankPage(Image(page), 40));
  EXPECT_TRUE(kcvDetectBlankPage(Image(page), 60));
}

// A square, its corners repeated up to this many points.
Contour Outline(int side, std::size_t points) {
  Contour outline{{0, 0}, {side, 0}, {side, side}, {0, side}};
  // Repeated corners add points but no area, so the two can be set apart: Outline(3, 11) has 11
  // points and area 9. Fewer than four points would cut corners off.
  outline.resize(points, outline.back());
  return outline;
}

TEST(BlankPage, ScoresTheCountAndTheAreaOfMarks) {
  struct Case {
    int marks, specks, score;
  };
  // 140 of 200 is a share just under 0.7 in single precision, so not yet the whole count score.
  for (const Case c :
       {Case{0, 5, 0}, {40, 10, 46}, {150, 150, 72}, {150, 50, 60}, {140, 60, 88}, {100, 0, 114}, {101, 0, 60}}) {
    // Outlines of 10 points score nothing alone but lower the share of marks: 150 of 300 gives 72,
    // 150 of 200 gives 60. The score also drops between 100 and 101 marks.
    std::vector<Contour> outlines(c.marks, Outline(3, 11));
    outlines.insert(outlines.end(), c.specks, Outline(2, 10));
    EXPECT_EQ(BlankPageScore(outlines), c.score) << c.marks << " of " << outlines.size();
  }
  // The second term comes from the area of small marks against the long outline. Area 100 of 10000
  // earns 16, and 256 of 10000 earns the full 40. At 40 points instead of 39 a mark is no longer
  // small and earns nothing.
  EXPECT_EQ(BlankPageScore({Outline(10, 39), Outline(100, 400)}), 51 + 16);
  EXPECT_EQ(BlankPageScore({Outline(16, 39), Outline(100, 400)}), 51 + 40);
  EXPECT_EQ(BlankPageScore({Outline(16, 40), Outline(100, 400)}), 51);

  // Small marks of 21 / 900 of the longest one's area give a share of 0.7, again just under it in single precision.
  std::vector<Contour> dots(21, Outline(1, 11));
  dots.push_back(Outline(30, 400));
  EXPECT_EQ(BlankPageScore(dots), 51 + 39);
}

}  // namespace
}  // namespace kcv::test
