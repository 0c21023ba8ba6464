// What clean-up has to remove from a scanned page.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kcv::test {

inline const cv::Scalar kScannerLid(22, 20, 20);

// With round holes, through which the lid shows.
cv::Mat Punched(const cv::Mat& page, const std::vector<cv::Point>& centres, int radius);

// At the same size: the page reduced by `scale` and turned counter-clockwise about its centre, with the lid around it.
cv::Mat OnDarkBed(const cv::Mat& page, double scale, double degrees);

}  // namespace kcv::test
