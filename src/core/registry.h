// The process-wide store of the pixels behind registry handles. Safe on any thread; never copies pixels.
#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace kcv {

// Ids start at 1 and are never used twice.
std::int32_t RegisterImageMatrix(const cv::Mat& image);

// A header on the registered pixels, which keeps them alive; empty for an unknown id.
cv::Mat LookupImageMatrix(std::int32_t id);

void ReleaseImageHandle(std::int32_t id);

}  // namespace kcv
