// Finds one document on a darker background, under uneven light.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

struct DocumentQuad {
  Quad corners;  // Of a rotated rectangle, in the order of Corners.
  float angle;   // Of that rectangle.
};

// Searches the ValidRegion of `region`, or else the whole image. Each corner is moved into the image. The image is
// judged against a black surround, so one without any document is itself taken for the document unless it is black.
std::optional<DocumentQuad> FindDocumentQuad(const cv::Mat& image, const cv::Rect& region = {});

// CropQuad of what FindDocumentQuad finds; empty when it finds nothing.
cv::Mat CropDocumentQuad(const cv::Mat& image, const cv::Rect& region = {});

}  // namespace kcv
