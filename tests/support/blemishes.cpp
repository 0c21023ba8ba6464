/*
 * Imitates scanning damage on a copy of the page, showing the lid's colour wherever the paper is
 * gone.
 */
#include "support/blemishes.h"

#include <opencv2/imgproc.hpp>

namespace kcv::test {

cv::Mat Punched(const cv::Mat& page, const std::vector<cv::Point>& centres, int radius) {
  cv::Mat punched = page.clone();
  for (const cv::Point centre : centres) cv::circle(punched, centre, radius, kScannerLid, cv::FILLED, cv::LINE_AA);
  return punched;
}

cv::Mat OnDarkBed(const cv::Mat& page, double scale, double degrees) {
  // Halved as floats, an odd size keeps its half pixel: 2481 columns give 1240.5.
  const cv::Mat transform = cv::getRotationMatrix2D(cv::Point2f(cv::Point(page.size())) / 2, degrees, scale);
  cv::Mat scan;
  cv::warpAffine(page, scan, transform, page.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, kScannerLid);
  return scan;
}

}  // namespace kcv::test
