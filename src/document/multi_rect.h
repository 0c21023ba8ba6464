// Finds several bright documents that lie apart on a darker background.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "document/document_quad.h"

namespace kcv {

// At most 20, with angles from -45 up to 45 and corners that may lie outside the image. Only the part of the image in
// `region` is searched, unless that is empty.
std::vector<DocumentQuad> DetectMultipleRects(const cv::Mat& image, const cv::Rect& region);

}  // namespace kcv
