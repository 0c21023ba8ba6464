// Tickets of one layout may differ only in the colour of their title. One number tells them apart, the colour count:
// clearly green pixels less clearly blue ones, in a copy of the title scaled to a fixed area.
#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// What the counts of a template need of each of its pictures.
struct ColourSample {
  std::int64_t area;
  int count;
};

ColourSample MeasureColourSample(const cv::Mat& picture);

// The counts of a template's pictures, largest first, without the largest of all: that is the whole ticket.
std::vector<int> ComputeTitleColorCounts(std::vector<ColourSample> samples);

// The index of the count nearest to the title's, the lowest on a tie. `counts` must not be empty.
int MatchTitleColorCount(const std::vector<int>& counts, const cv::Mat& title);

}  // namespace kcv
