// The ruling lines of a ticket's printed frame and table, which is all that the classifier knows of its layout.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// In pixels. The fields are named as in the template file.
struct LayoutLine {
  float ltx = 0;  // The start: the upper end of a vertical line, the left end of a horizontal one.
  float lty = 0;
  float rlx = 0;  // The finish.
  float rly = 0;
  float len = 0;  // Its extent along its own axis.
};

using LayoutLines = std::vector<LayoutLine>;

struct Ruling {
  LayoutLines vertical;
  LayoutLines horizontal;  // Also holds the vertical lines at the very left and right, as stored templates do.
};

// With x and y exchanged, which lets the code for vertical lines serve horizontal ones.
LayoutLines Transposed(LayoutLines lines);

// Joins the fragments of each line in a picture of this size.
Ruling MergeLayoutLines(const Ruling& fragments, cv::Size size);

// The picture's merged lines.
Ruling FindRuling(const cv::Mat& image);

}  // namespace kcv
