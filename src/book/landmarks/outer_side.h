// Where the edges of a left page meet its outer side.
#pragma once

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// The edges, each cut off at its outer corner. They start at the gutter corners, and `image` is the working image.
EdgeCurves FitPageSides(const EdgeCurves& edges, const cv::Mat& image);

}  // namespace kcv
