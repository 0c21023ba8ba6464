// What both scanner detectors do once they have a mask of the documents.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

// The highest level at which a dark scanner lid shows.
inline constexpr int kBrightestLid = 70;

// The minimum-area rectangles around the larger clusters of set pixels.
std::vector<Quad> QuadsFromMask(const cv::Mat& mask);

// Moves each edge of `quad` inward until it meets the document. An edge that meets nothing stays. `gray` is `image` in
// gray.
Quad RefineQuad(const Quad& quad, const cv::Mat& image, const cv::Mat& gray);

}  // namespace kcv
