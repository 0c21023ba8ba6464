// Tickets that differ in their ruling, for the layout classifier.
#pragma once

#include <opencv2/core.hpp>

#include "support/page.h"

namespace kcv::test {

// Where the title block lies, in fractions of the ticket's width and height.
inline const cv::Rect2d kRuledTitle(0.1, 0.05, 0.3, 0.1);

// A ticket that fills the picture: a title block over a table with some text. Each `layout` has other rules.
cv::Mat DrawRuledTicket(cv::Size size, int layout, const cv::Scalar& titleColour = kInk);

}  // namespace kcv::test
