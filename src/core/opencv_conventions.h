// The library's constants and angle rules assume the conventions of OpenCV 3.0, from which OpenCV 4 departs without
// notice. Reach these facilities only through the functions here, never directly.
#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "core/geometry.h"

namespace kcv {

// 255 where `gray` is above the Gaussian-weighted mean of its blockSize x blockSize neighbourhood, else 0. The mean is
// taken a few percent low, which is what keeps plain paper white.
cv::Mat GaussianAdaptiveThreshold(const cv::Mat& gray, int blockSize);

// An upright rectangle has angle 0, every other one an angle in (-90, 0); for collinear points it is in (-90, 90].
cv::RotatedRect MinAreaRect(const std::vector<cv::Point>& points);
cv::RotatedRect MinAreaRect(const std::vector<cv::Point2f>& points);

// The same for four corners, which may have any coordinates.
cv::RotatedRect EnclosingRect(const Quad& corners);

// The outermost pixels of `mask` count as unset, so a bright frame does not swallow what lies inside it.
std::vector<Contour> FindContours(const cv::Mat& mask, cv::RetrievalModes retrieval = cv::RETR_EXTERNAL,
                                  cv::ContourApproximationModes approximation = cv::CHAIN_APPROX_NONE);

// Outer boundaries and the boundaries of their holes, linked as OpenCV links them: next, previous, first hole, and for
// a hole the boundary that it lies in; -1 for none.
struct ContourTree {
  std::vector<Contour> contours;
  std::vector<cv::Vec4i> links;
};

// FindContours with those two levels.
ContourTree FindContoursWithHoles(const cv::Mat& mask,
                                  cv::ContourApproximationModes approximation = cv::CHAIN_APPROX_NONE);

struct Circle {
  cv::Point2f centre;
  float radius = 0;
};

// The radius has a margin of 3 %.
Circle MinEnclosingCircle(const Contour& points);

// Keeps its working memory, some 25 bytes a pixel, for the next picture. Copies share that memory.
class SegmentDetector {
 public:
  // Segments (x1, y1, x2, y2) without refinement, ordered by their upper ends: top to bottom, then left to right.
  std::vector<cv::Vec4f> Detect(const cv::Mat& gray);

 private:
  cv::Ptr<cv::LineSegmentDetector> detector_ = cv::createLineSegmentDetector(cv::LSD_REFINE_NONE);
};

// For a single picture.
inline std::vector<cv::Vec4f> DetectLineSegments(const cv::Mat& gray) { return SegmentDetector().Detect(gray); }

// Aperture 3, L1 gradient. On a view, the gradient at its edge sees the pixels around the view.
cv::Mat CannyEdges(const cv::Mat& image, double lowThreshold, double highThreshold);

// The ends may lie anywhere. A thickness of 0 draws as 1; one below 0 or above 32767 throws.
void DrawLine(cv::Mat& image, cv::Point from, cv::Point to, const cv::Scalar& colour, int thickness = 1,
              cv::LineTypes type = cv::LINE_8);

// Throws for a size that is not IsImageSize, and for an interpolation beyond cv::INTER_LANCZOS4.
cv::Mat Resize(const cv::Mat& image, cv::Size size, int interpolation = cv::INTER_LINEAR);

// Resize to the rounded multiple of the size, sampling at exactly `factor` rather than at the ratio of the two sizes.
cv::Mat ResizeByFactor(const cv::Mat& image, double factor, int interpolation = cv::INTER_LINEAR);

// The mask after `iterations` of grabCut, started from `mask`. Nothing when it fails, as it does when foreground or
// background has no pixels.
std::optional<cv::Mat> GrabCut(const cv::Mat& image, const cv::Mat& mask, int iterations);

// The smallest rectangle that holds both, even one without area.
cv::Rect UniteRects(const cv::Rect& a, const cv::Rect& b);

}  // namespace kcv
