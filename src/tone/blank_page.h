// Telling a blank sheet from a written one.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// How much the outlines of a page's ink look like content: 0 when all are specks, otherwise from 30 to 154.
int BlankPageScore(const std::vector<Contour>& outlines);

// Whether the page scores no more than `threshold`.
bool BlankPageTest(const cv::Mat& page, int threshold);

}  // namespace kcv
