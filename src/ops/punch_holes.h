// Paints over the holes of a filing punch.
#pragma once

#include <opencv2/core.hpp>

#include "ops/hole_search.h"

namespace kcv {

enum class HoleFill { kWhite, kInpaint };

// In place. True when anything near an edge was shaped like a hole, even if it was not in a row and so stays.
bool RemovePunchHoles(cv::Mat& image, HoleShape shape, HoleFill fill);

}  // namespace kcv
