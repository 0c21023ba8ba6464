// Runs grabCut: a small picture in one piece, a large one in four quadrants on four threads.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

enum class Quadrant { kTopLeft, kBottomLeft, kTopRight, kBottomRight };

// The foreground of a colour picture as a mask. `classes` holds cv::GC_BGD, cv::GC_FGD and cv::GC_PR_FGD; `box` is
// where the foreground is expected. A piece on which grabCut fails has no foreground.
cv::Mat SegmentForeground(const cv::Mat& image, const cv::Mat& classes, const cv::Rect& box);

// The same for one quadrant, of at least 21 pixels each way, with `box` in the whole picture's coordinates. There is no
// foreground unless the box reaches the quadrant and that has enough of both classes. A quadrant that is segmented
// prints the columns, rows and channels of its two matrices to standard output.
cv::Mat grabCutQuadrant(const cv::Mat& image, const cv::Mat& classes, const cv::Rect& box, Quadrant quadrant);

// Cuts a notch into a quadrant's foreground at the outer end of each of the two sides it shares with its neighbours.
void CutSeams(cv::Mat& foreground, Quadrant quadrant);

}  // namespace kcv
