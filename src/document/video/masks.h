// What the tracker makes of a frame: an edge map, and masks (0 or 255) of its edges and of what has changed in it.
#pragma once

#include <opencv2/core.hpp>

#include "core/scaled_image.h"

namespace kcv {

// Levels of an edge map. Sensor noise stays at or below the weak one; print and a sheet's border pass the strong one.
inline constexpr int kWeakEdge = 6;
inline constexpr int kStrongEdge = 20;

// Scaled by `longerSide` over its longer side. Both sides are truncated, so even that one may come out a pixel short.
ScaledImage ScaleFrame(const cv::Mat& frame, int longerSide);

// A copy with the sensor noise blurred away.
cv::Mat SmoothFrame(const cv::Mat& frame);

// The edge strength of a smoothed frame, at each pixel that of the channel in which it is greatest.
cv::Mat ColourEdgeMap(const cv::Mat& smoothed);

// Where the gray levels of two images of one size differ by more than `threshold`.
cv::Mat FrameChangeMask(const cv::Mat& a, const cv::Mat& b, int threshold);

// The mask, in which any level but 0 is set, without the regions that span at most `maxSize` both ways, from first to
// last pixel. Unless it is crowded (300 contours or more), the regions that stay also have their holes filled.
cv::Mat RemoveSmallBlobs(const cv::Mat& mask, int maxSize);

// The strong edges without specks, and what they enclose: the evidence of an object rather than a patch of light.
cv::Mat ContentMask(const cv::Mat& edges);

// Clears the strip at the middle of the top edge, where a document camera sees its own stand.
void ClearCameraStand(cv::Mat& mask);

}  // namespace kcv
