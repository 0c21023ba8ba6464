// Regions of one-channel masks, in which every value but 0 counts as set.
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace kcv {

// Only the blob with the largest minimum-area rectangle, its holes filled; all 0 when no blob has an area.
cv::Mat LargestBlobMask(const cv::Mat& mask);

// The mask with every unset region set that is not 4-connected to its border.
cv::Mat FillMaskHoles(const cv::Mat& mask);

// Grown by a structuring element, into a new mask.
cv::Mat Dilated(const cv::Mat& mask, cv::MorphShapes shape = cv::MORPH_RECT, cv::Size kernel = {3, 3});

// The median filter for a mask of only 0 and 255, in place, at a cost that does not grow with the odd `aperture`.
// Exact up to an aperture of 15.
void MedianFilterMask(cv::Mat& mask, int aperture);

// Moves the 8-connected region around `seed` out of `mask` into a new mask, which is all 0 for a seed that is unset or
// outside.
cv::Mat GrowRegionFromSeed(cv::Mat& mask, cv::Point seed);

// Clears the same region, and returns its left-most pixel other than the seed: of several, the one reached first.
// (0, 0) when there is none.
cv::Point FindRegionLeftmostPoint(cv::Mat& mask, cv::Point seed);

}  // namespace kcv
