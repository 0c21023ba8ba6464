/*
 * Rounds quads to pixels, paints them into 8-bit masks and counts the set pixels they have in
 * common with other masks. The two measurements paint a fresh mask of the quad and leave the
 * caller's masks unchanged, while the drawing and clearing functions write to the mask they are
 * given.
 */
#include "document/video/quad_masks.h"

#include "core/contours.h"
#include "core/opencv_conventions.h"
#include "document/video/quad_lists.h"
#include "ops/mask.h"

namespace kcv {
namespace {

// The share of a sheet that the edges of even sparse print cover.
constexpr double kContentDensity = 0.05;

void FillQuad(cv::Mat& mask, const Quad2f& quad, int level) {
  const Quad corners = RoundToQuad(quad);
  FillContour(mask, Contour(corners.begin(), corners.end()), level);
}

cv::Mat QuadMask(const Quad2f& quad, cv::Size size) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  FillQuad(mask, quad, 255);
  return mask;
}

}  // namespace

void DrawQuadOutline(cv::Mat& mask, const Quad2f& quad, int level, int thickness) {
  const Quad corners = RoundToQuad(quad);
  for (int edge = 0; edge < 4; ++edge) DrawLine(mask, corners[edge], corners[(edge + 1) % 4], level, thickness);
}

void FillQuadWithOutline(cv::Mat& mask, const Quad2f& quad, int level, int thickness) {
  DrawQuadOutline(mask, quad, level, thickness);
  FillQuad(mask, quad, level);
}

void ClearRegionAtCorner(cv::Mat& mask, const Quad2f& quad) {
  // In a mask 100 wide, a corner at x = 99.7 is within it but rounds to column 100; clamping
  // brings the seed back to 99.
  const Quad pixels = ClampToImage(RoundToQuad(quad), mask.size());
  cv::Point seed;
  for (int corner = 0; corner < 4; ++corner) {
    if (cv::Rect2f({}, cv::Size2f(mask.size())).contains(quad[corner])) seed = pixels[corner];
  }
  GrowRegionFromSeed(mask, seed);
}

void ClearQuadWithAttached(cv::Mat& mask, const Quad2f& quad) {
  // Filling first joins the quad and the regions touching it into one, so that a single seed
  // reaches them all.
  FillQuad(mask, quad, 255);
  ClearRegionAtCorner(mask, quad);
}

Quad2f OnPixels(const Quad2f& quad) { return ToQuad2f(RoundToQuad(quad)); }

bool HasLostItsContent(const Quad2f& quad, const cv::Mat& lostEdgeMask, int mostPixels) {
  const int lost = cv::countNonZero(QuadMask(quad, lostEdgeMask.size()) & lostEdgeMask);
  const std::array<double, 4> sides = SideLengths(OnPixels(quad));
  // With `mostPixels` at 500, a quad of 100 by 80 is lost above 400 pixels, one of 200 by 100
  // above 500.
  return lost > kContentDensity * sides[0] * sides[3] || lost > mostPixels;
}

bool IsBlank(const Quad2f& quad, const cv::Mat& contentMask, int outlineThickness, double enoughPixels) {
  cv::Mat inside = QuadMask(quad, contentMask.size());
  const int area = cv::countNonZero(inside);
  // The area is counted before this, so erasing the outline keeps the sheet's own border out of
  // the content without lowering the 5 % limit.
  DrawQuadOutline(inside, quad, 0, outlineThickness);
  const int content = cv::countNonZero(inside & contentMask);
  return content < kContentDensity * area && content < enoughPixels;
}

}  // namespace kcv
