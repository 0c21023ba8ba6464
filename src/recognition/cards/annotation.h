// The colours and lettering in which the readers show the operator what they found.
#pragma once

#include <string>

#include <opencv2/imgproc.hpp>

namespace kcv::annotation {

inline const cv::Scalar kBlue(255, 0, 0);
inline const cv::Scalar kGreen(0, 255, 0);
inline const cv::Scalar kRed(0, 0, 255);
inline const cv::Scalar kMagenta(255, 0, 255);
inline const cv::Scalar kWhite(255, 255, 255);

// `origin` is the left end of the baseline.
inline void DrawLabel(cv::Mat& image, const std::string& text, cv::Point origin) {
  constexpr int kThickness = 2;
  cv::putText(image, text, origin, cv::FONT_HERSHEY_SIMPLEX, 1, kRed, kThickness);
}

}  // namespace kcv::annotation
