// The companion module: image functions that a host can replace without rebuilding the library. Each is handed a
// local-memory copy of the image and two numbers from the host.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Loads the module that the configuration file names from the library's folder, if it can.
void LoadHelperDllFromConfig();

// Does nothing without the module or its entry.
void CallHelperDraw(const cv::Mat& image, int a, int b);

// Empty without the module or its entry, or when the entry gives no image.
cv::Mat CallHelperLightContrast(const cv::Mat& image, int a, int b);

}  // namespace kcv
