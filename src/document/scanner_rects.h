// Finds the documents on the bed of a scanner. Both detectors take a colour image, and find nothing in a gray one.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv {

// As what a flood of the dark lid leaves standing.
std::vector<cv::RotatedRect> detectRectsForScanner(const cv::Mat& scan);

// By their edges, so the lid may have any shade. Finds nothing in an image with a side below 50 pixels.
std::vector<cv::RotatedRect> detectRectsForScannerBeta(const cv::Mat& scan);

}  // namespace kcv
