// Layout templates and their file, which docs/layout-classifier.md describes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "recognition/classify/layout_lines.h"

namespace kcv {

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
