// Layout templates and their file, which docs/layout-classifier.md describes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "core/matrix.h"
#include "recognition/classify/layout_lines.h"

namespace kcv {

// In pixels, about 7100 x 4700 for a ticket of 3 by 2. A photograph is scaled to its template's size to find its
// lines, which takes some 30 bytes a pixel: so this much, a 32nd of the largest picture, is as much as a template may
// have. Training writes none larger, and none larger is read.
inline constexpr std::int64_t kLargestTemplateArea = kMaxPixels / 32;

// In fractions of the picture's width and height.
using TitleRect = cv::Rect2f;

struct LayoutTemplate {
  std::string name;  // In the ANSI code page.
  cv::Size size;     // Of the picture that the lines were found in.
  float ratio = 0;   // Width to height.
  Ruling ruling;
  std::vector<int> titleColours;
  TitleRect titleRect;
};

// Whether `ratio` is within about a tenth of `reference`, which counts as the same shape.
inline bool IsSameShape(double ratio, double reference) { return ratio > 0.9 * reference && ratio < 1.11 * reference; }

// The picture at about `area` pixels, in its own proportions.
cv::Mat ResizeToArea(const cv::Mat& picture, int area);

// The templates of a file, less those that are incomplete; none when it cannot be read.
std::vector<LayoutTemplate> ReadLayoutTemplates(const std::filesystem::path& path);

enum class FileMode { kReplace, kAppend };

// Appending creates a missing file, and leaves one that is not well-formed as it is.
void WriteLayoutTemplates(const std::filesystem::path& path, const std::vector<LayoutTemplate>& templates,
                          FileMode mode);

}  // namespace kcv
