// Lines on a host's own buffer, and several images on one canvas.
#pragma once

#include <array>
#include <cstdint>

#include <opencv2/core.hpp>

namespace kcv {

// Draws up to, but not including, `to`, with square ends; the cost is bounded by the size of the buffer. That has one
// to three channels and `colour` three bytes. With two channels, the second takes the last two of them in turn.
void drawLineOnBuffer(cv::Mat& buffer, const std::uint8_t* colour, cv::Point from, cv::Point to, int thickness);

enum class MergeLayout { kSideBySide, kStacked };

// A white colour canvas with the images in order, each followed by a gap of 2 pixels, and with a blue frame within
// each if `framed`. An empty image leaves only its gap. Empty when both are, or when the canvas would be too large.
cv::Mat MergeTwoImages(const std::array<cv::Mat, 2>& images, MergeLayout layout, bool framed);

}  // namespace kcv
