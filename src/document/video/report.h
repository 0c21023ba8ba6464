// The tracker's documents as the host gets them.
#pragma once

#include <opencv2/core.hpp>

#include <kcv/types.h>

#include "core/scaled_image.h"
#include "document/video/quad_lists.h"

namespace kcv {

// Only the first of those with the largest area.
QuadList LargestOnly(const QuadList& quads);

// As many quads of the working frame as fit, in the pixels of the camera's frame; without any, that whole frame.
KRectRArray ReportQuads(const QuadList& quads, const ScaledImage& working, cv::Size frame);

}  // namespace kcv
