// Measuring text, and drawing it on a picture. Safe on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <opencv2/core.hpp>

struct cairo_path;

namespace kcv {

struct Font {
  std::wstring_view family;  // "Arial" stands in for one that is not installed.
  int pixelSize = 1;         // The height of the em square; at least 1.
};

// Takes the point `pivot` of a text's box to `position` in the picture, and turns and scales the text about it.
struct TextPlacement {
  cv::Point2d position;
  cv::Point2d pivot = {};
  double degrees = 0;  // Clockwise.
  double scale = 1;
};

struct Brush {
  cv::Vec3b colour;
  std::uint8_t opacity = 255;
};

// A left-aligned text in the regular style of a font. Characters that the font lacks come from one that has them.
class TextBlock {
 public:
  // Within a `frame`, lines wrap at its width and the text is cut off at its height.
  TextBlock(std::wstring_view text, const Font& font, std::optional<cv::Size> frame = std::nullopt);

  // Of the box around its lines, in pixels.
  cv::Size2d size() const { return size_; }

  // Blends the text into a three-channel picture. False, and draws nothing, for a placement that is not finite or
  // makes the text millions of pixels large.
  bool Draw(cv::Mat& picture, const TextPlacement& placement, const Brush& brush) const;

 private:
  cv::Mat Coverage(const cv::Rect& tile, const TextPlacement& placement) const;

  double outlineScale_;  // Pixels per unit of `outlines_`.
  std::shared_ptr<cairo_path> outlines_;
  cv::Rect2d ink_;  // What may be painted, in pixels of the text's box.
  cv::Size2d size_;
};

}  // namespace kcv
