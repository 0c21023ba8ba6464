/*
 * Makes a photograph of an open book with known geometry, and measures pictures of it by colour
 * alone. DrawBook fixes the geometry first, since the flat print, the bending and the thumbs all
 * read it. FlatSpread prints both pages, and Photograph bends them by HalfHeight, which UpperEdge
 * and LowerEdge also use, so the edges they report match the drawn ones. RuleBend and
 * CountUnmirroredPages need no Book: they find the blue rules and green bullets again through
 * Patches.
 */
#include "support/book.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "support/page.h"

namespace kcv::test {
namespace {

const cv::Scalar kRule(220, 70, 30);
const cv::Scalar kBullet(40, 190, 40);

// The height of the paper, 0 at the gutter and 1 at the crest; `across` runs from 0 there to 1 at the outer side.
double Lift(double across) {
  constexpr double kCrest = 0.17;
  // Both branches give 1 with a level slope at the crest, so the page edge has neither step nor
  // kink there.
  if (across < kCrest) return 1 - std::pow(1 - across / kCrest, 2);
  // The cosine falls to about 0.27 at the outer side, and std::min holds that height for columns
  // beyond the page.
  return 0.625 + 0.375 * std::cos(std::min(across - kCrest, 1 - kCrest) / (1 - kCrest) * CV_PI * 0.9);
}

// Half the page's height in the photo at column x. With an arch of 0.03 it grows from 0.5 of
// pageHeight at the gutter to 0.53 at the crest.
double HalfHeight(const Book& book, double x) {
  return book.pageHeight * (0.5 + book.arch * Lift(std::abs(x - book.gutter) / book.pageWidth));
}

// The rectangle between these fractions of the page's width and height.
cv::Rect Area(const cv::Mat& page, double left, double top, double right, double bottom) {
  return {cv::Point(cvRound(left * page.cols), cvRound(top * page.rows)),
          cv::Point(cvRound(right * page.cols), cvRound(bottom * page.rows))};
}

// `page` is a header on part of the spread, so what is drawn here lands in the spread itself.
void PrintPage(cv::Mat page, bool isLeft, bool withMarks, bool withIllustration) {
  const int linePitch = page.rows / 36;
  DrawText(page, Area(page, 0.14, 0.13, 0.88, 0.27), linePitch, kInk, isLeft ? 1 : 4);
  DrawText(page, Area(page, 0.14, 0.31, 0.88, 0.72), linePitch, kInk, isLeft ? 2 : 5);
  DrawText(page, Area(page, 0.14, 0.76, 0.88, 0.90), linePitch, kInk, isLeft ? 3 : 6);
  if (!withMarks) return;
  const double ruleEnd = isLeft ? 0.93 : 0.9;  // The outer margin is wider than a thumb reaches.
  for (const double row : {0.1, 0.285, 0.735, 0.91}) page(Area(page, 0.09, row, ruleEnd, row + 0.004)) = kRule;
  page(Area(page, 0.06, 0.093, 0.08, 0.11)) = kBullet;
  if (withIllustration) page(Area(page, isLeft ? 0.13 : 0.55, 0.38, isLeft ? 0.45 : 0.89, 0.62)) = kIllustration;
}

// Both pages side by side, as they were printed.
cv::Mat FlatSpread(const Book& book, const BookStyle& style) {
  const int width = cvRound(book.pageWidth);
  cv::Mat spread(cvRound(book.pageHeight), 2 * width, CV_8UC3, kPaper);
  // In a shot of one page, the facing page gets text only, so its marks cannot enter the measures.
  PrintPage(spread.colRange(0, width), true, style.shot != BookShot::kRightPage, style.illustration);
  PrintPage(spread.colRange(width, 2 * width), false, style.shot != BookShot::kLeftPage, style.illustration);
  // Shadow in the fold: brightness is 0.75 at the gutter and already 0.91 a fiftieth of a page
  // width away.
  for (int x = 0; x < spread.cols; ++x) spread.col(x) *= 1 - 0.25 * std::exp(-std::abs(x - width) / (0.02 * width));
  return spread;
}

cv::Mat Photograph(const cv::Mat& flat, const Book& book, cv::Size size) {
  std::vector<double> magnification(size.width);
  // How much taller a column is than in print: 1 at the gutter, 1.06 at the crest for an arch of
  // 0.03.
  for (int x = 0; x < size.width; ++x) magnification[x] = 2 * HalfHeight(book, x) / flat.rows;
  cv::Mat_<cv::Point2f> source(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      // cv::remap asks where each photo pixel comes from, so the stretch is divided out. Columns
      // are only shifted, which puts the gutter on the middle of the flat spread.
      source(y, x) =
          cv::Point2d(x - book.gutter + flat.cols / 2.0, (y - size.height / 2.0) / magnification[x] + flat.rows / 2.0);
    }
  }
  cv::Mat photo;
  cv::remap(flat, photo, source, {}, cv::INTER_LINEAR, cv::BORDER_CONSTANT, kMat);
  return photo;
}

void DrawThumbs(Book& book) {
  const cv::Size2d size(0.24 * book.pageWidth, 0.07 * book.pageHeight);
  for (const int side : {-1, 1}) {
    // The centre lies just off the page, and the thumb reaches in to about 0.92 of the page width.
    const cv::Point2d centre(book.gutter + side * 1.04 * book.pageWidth, book.photo.rows / 2.0);
    cv::ellipse(book.photo, cv::RotatedRect(centre, size, side * 10.0F), kSkin, cv::FILLED, cv::LINE_AA);
  }
}

// The pixels of each patch in which `channel` clearly leads the others and which is at least `leastWidth` wide.
std::vector<std::vector<cv::Point>> Patches(const cv::Mat& picture, int channel, int leastWidth) {
  constexpr int kLead = 70;
  std::vector<cv::Mat> planes;
  cv::split(picture, planes);
  // Differences below zero saturate to 0. A rule's blue leads by 150 and passes, while
  // kIllustration fails, its blue and red being only 10 apart.
  const cv::Mat mask = planes[channel] - cv::max(planes[(channel + 1) % 3], planes[(channel + 2) % 3]) > kLead;
  cv::Mat_<int> labels;
  // Label 0 is the background. It gets no pixels below, so its empty patch has width 0 and is
  // erased with the narrow ones.
  std::vector<std::vector<cv::Point>> patches(cv::connectedComponents(mask, labels));
  std::vector<cv::Point> pixels;
  cv::findNonZero(mask, pixels);
  for (const cv::Point pixel : pixels) patches[labels(pixel)].push_back(pixel);
  std::erase_if(patches, [&](const auto& patch) { return cv::boundingRect(patch).width < leastWidth; });
  return patches;
}

// The least width drops blue specks: 250 pixels in a photo of 1242 columns, where a whole rule
// spans about 730.
std::vector<std::vector<cv::Point>> Rules(const cv::Mat& picture) { return Patches(picture, 0, picture.cols / 5 + 2); }

// The width of the band, along the line that fits best, that holds the middle of the rule.
double Bend(const std::vector<cv::Point>& rule) {
  const cv::Rect box = cv::boundingRect(rule);
  std::vector<cv::Point3d> sums(box.width);
  for (const cv::Point pixel : rule) sums[pixel.x - box.x] += cv::Point3d(pixel.x, pixel.y, 1);
  std::vector<cv::Point2f> middle;
  // A patch is connected, so every column of its box holds a pixel and sum.z is at least 1.
  for (const cv::Point3d& sum : sums) middle.emplace_back(sum.x / sum.z, sum.y / sum.z);
  cv::Vec4f line;
  cv::fitLine(middle, line, cv::DIST_L2, 0, 0.01, 0.01);
  // The line's direction has length 1, so the cross product is a distance across the line. Its
  // constant part cancels in the difference below.
  const auto offset = [&](cv::Point2f point) { return point.cross({line[0], line[1]}); };
  const auto [least, most] = std::ranges::minmax(middle, {}, offset);
  return offset(most) - offset(least);
}

}  // namespace

double Book::UpperEdge(double x) const { return photo.rows / 2.0 - HalfHeight(*this, x); }

double Book::LowerEdge(double x) const { return photo.rows / 2.0 + HalfHeight(*this, x); }

Book DrawBook(const BookStyle& style) {
  const int spreadWidth = style.rows * 138 / 100;
  const cv::Size size(style.shot == BookShot::kSpread ? spreadWidth : spreadWidth * 3 / 5, style.rows);
  Book book;
  // For 1500 rows the spread is 2070 wide and a single page 1242, with the gutter at column 1035
  // for a left page and 207 for a right one.
  book.gutter = style.shot == BookShot::kRightPage ? size.width - spreadWidth / 2 : spreadWidth / 2;
  book.pageWidth = std::round(0.42 * spreadWidth);
  book.pageHeight = std::round(0.78 * style.rows);
  book.arch = style.arch;
  book.photo = Photograph(FlatSpread(book, style), book, size);
  // Drawn after the bending, so the thumbs keep their shape, and before the noise, so they share
  // it.
  if (style.thumb) DrawThumbs(book);
  book.photo = Noisy(book.photo, 1.5);
  return book;
}

double RuleBend(const cv::Mat& picture) {
  const auto rules = Rules(picture);
  // Infinity makes a picture that lost its rules fail any upper limit on the bend.
  double bend = rules.empty() ? std::numeric_limits<double>::infinity() : 0;
  for (const auto& rule : rules) bend = std::max(bend, Bend(rule));
  return bend;
}

int CountUnmirroredPages(const cv::Mat& picture) {
  const auto rules = Rules(picture);
  return static_cast<int>(std::ranges::count_if(Patches(picture, 1, 3), [&](const auto& patch) {
    const cv::Rect bullet = cv::boundingRect(patch);
    // A bullet is 0.02 of the page wide and its rule starts 0.01 further on, so twice the bullet's
    // width finds the rule's left end. Mirroring puts the rule on the other side.
    const cv::Rect toItsRight(bullet.br().x, bullet.y, 2 * bullet.width, bullet.height);
    return bullet.y < picture.rows / 2 && std::ranges::any_of(rules, [&](const auto& rule) {
             return toItsRight.contains(std::ranges::min(rule, {}, &cv::Point::x));
           });
  }));
}

int CountColour(const cv::Mat& picture, const cv::Scalar& colour, int tolerance) {
  cv::Mat matching;
  cv::inRange(picture, colour - cv::Scalar::all(tolerance), colour + cv::Scalar::all(tolerance), matching);
  return cv::countNonZero(matching);
}

}  // namespace kcv::test
