// An open book on a dark mat, photographed from above, and measures of how well it was flattened.
//
// Each page carries text, blue rules that were straight before the page was bent, and a green bullet to the left of
// its first rule. The paper rises from the gutter towards the camera, so a page looks tallest near its crest.
#pragma once

#include <opencv2/core.hpp>

#include "support/page.h"

namespace kcv::test {

inline const cv::Scalar kSkin(125, 155, 210);
inline const cv::Scalar kIllustration(190, 60, 200);

// A single page has its gutter at five sixths of the width from its outer side; the facing page fills the rest.
enum class BookShot { kLeftPage, kRightPage, kSpread };

struct BookStyle {
  BookShot shot = BookShot::kLeftPage;
  int rows = 1500;            // A single page is 0.828 times as wide, a spread 1.38 times.
  double arch = 0.03;         // How far an edge stands out at the crest, as a fraction of the page's height.
  bool thumb = false;         // Over the middle of each outer margin.
  bool illustration = false;  // A block of kIllustration beside each thumb's place.
};

struct Book {
  cv::Mat photo;
  double gutter = 0;      // Its column.
  double pageWidth = 0;   // From the gutter to an outer side.
  double pageHeight = 0;  // At the gutter.
  double arch = 0;

  // The true rows of the edges at column x.
  double UpperEdge(double x) const;
  double LowerEdge(double x) const;
};

Book DrawBook(const BookStyle& style = {});

// The most, in pixels, by which a rule of a colour picture strays from a straight line; infinite when it has no rule.
double RuleBend(const cv::Mat& picture);

// The number of pages in a colour picture whose bullet is still at the left end of the first rule.
int CountUnmirroredPages(const cv::Mat& picture);

// The number of pixels within `tolerance` of the colour in every channel.
int CountColour(const cv::Mat& picture, const cv::Scalar& colour, int tolerance = 25);

}  // namespace kcv::test
