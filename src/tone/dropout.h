// Removing the print of forms and stamps by its colour, in place.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Turns the clearly coloured pixels less than `range` degrees from `hue` into the gray of their brightest channel plus
// `enhance`; a range above 61 brings its own `enhance`. Does nothing to a gray image or one under 6 x 6 pixels.
void DropOutColorRange(cv::Mat& image, int hue, int range, int enhance);

// Turns reddish pixels white. False for a gray image.
bool RemoveRed(cv::Mat& image);

}  // namespace kcv
