// Text on a gray or a colour image. Each result is a copy of the image with the text in it, and is empty when the
// arguments cannot be drawn. A gray image takes the colour by GrayWeights::kSwapped.
#pragma once

#include <string_view>

#include <opencv2/core.hpp>

#include "platform/text_renderer.h"

namespace kcv {

// Texts are in the ANSI code page.
struct Watermark {
  std::string_view text;
  std::string_view fontName;
  int fontSize = 0;  // In pixels; not negative.
  Brush brush;
};

// Puts the point `anchor` of the text's box, from (0, 0) at its top left to (1, 1), on `position`, or on the image's
// centre when a coordinate of that is negative, and turns the text clockwise about it. Font size 0 draws nothing.
cv::Mat DrawTextWatermark(const cv::Mat& image, const Watermark& mark, cv::Point position, float degrees = 0,
                          cv::Point2f anchor = {});

// The numbers are those of the interface. Any other leaves the text at the top left, never scaled.
enum class WatermarkLayout { kTopLeft = 0, kCentred = 1, kDiagonal = 2, kBottomRight = 3 };

// Wraps the text at the image's width. Font size 0 scales it to the image.
cv::Mat DrawTextWatermarkLayout(const cv::Mat& image, const Watermark& mark, WatermarkLayout layout);

}  // namespace kcv
