// Telling the layouts of ID-card plates apart, on photographs of 2592 x 1944 pixels.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

inline constexpr int kPlatePhotoWidth = 2592;
inline constexpr int kPlatePhotoHeight = 1944;

struct PlateReading {
  int plateClass = 0;  // 1 to 4, or 0 when none fits.
  cv::Mat annotated;   // The deskewed photograph in colour, with what was found drawn on it.
};

PlateReading ReadIdCardPlate(const cv::Mat& photo);

}  // namespace kcv
