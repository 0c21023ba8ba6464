// Removes dark specks from a black-and-white page.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// The numbers of both are those of the interface. Any other mode is kLight.
enum class SpeckMode { kLight = 0, kMedium = 1, kStrong = 2 };
enum class SpeckResult { kDone = 0, kTooSmall = 1, kNotGray = 2 };

// In place; the image changes only with kDone, and is then black and white.
SpeckResult RemoveBinarySpecks(cv::Mat& image, SpeckMode mode);

}  // namespace kcv
