// Removes dark specks from a black-and-white page.
#pragma once

#include <cstddef>
#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// The numbers of both are those of the interface. Any other mode is kLight.
enum class SpeckMode { kLight = 0, kMedium = 1, kStrong = 2 };
enum class SpeckResult { kDone = 0, kTooSmall = 1, kNotGray = 2 };

// In place; the image changes only with kDone, and is then black and white.
SpeckResult RemoveBinarySpecks(cv::Mat& image, SpeckMode mode);

// The outlines of the dark blobs, grown by 3 pixels, that have fewer than `maxPoints` points.
std::vector<Contour> FindSmallBlobs(const cv::Mat& binary, std::size_t maxPoints);

}  // namespace kcv
