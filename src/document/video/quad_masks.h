// Painting quadrilaterals into masks, and measuring masks within them. Corners count to the nearest pixel.
#pragma once

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

void DrawQuadOutline(cv::Mat& mask, const Quad2f& quad, int level, int thickness);

// The quadrilateral and its outline of that thickness, half of which lies around it.
void FillQuadWithOutline(cv::Mat& mask, const Quad2f& quad, int level, int thickness);

// Clears the region of the mask at the quadrilateral's last corner within the mask, or else at (0, 0).
void ClearRegionAtCorner(cv::Mat& mask, const Quad2f& quad);

// Clears the quadrilateral and every region of the mask that touches it.
void ClearQuadWithAttached(cv::Mat& mask, const Quad2f& quad);

// The corners moved to the nearest pixels.
Quad2f OnPixels(const Quad2f& quad);

// Whether the vanished edges in it are more than 5 % of its area, or more than `mostPixels`.
bool HasLostItsContent(const Quad2f& quad, const cv::Mat& lostEdgeMask, int mostPixels);

// Whether the content in it, off an outline of `outlineThickness`, is less than both 5 % of its area and
// `enoughPixels`.
bool IsBlank(const Quad2f& quad, const cv::Mat& contentMask, int outlineThickness, double enoughPixels);

}  // namespace kcv
