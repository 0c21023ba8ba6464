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
// have. Training brings a larger sample down to it, and reading does so to a larger template: none is lost.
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

// The size of about `area` pixels in the proportions of `size`, each side truncated.
cv::Size SizeOfArea(cv::Size size, int area);

// The picture at SizeOfArea.
cv::Mat ResizeToArea(const cv::Mat& picture, int area);

// A size brought within kLargestTemplateArea by one factor, its sides truncated; factor 1 and the size itself for one
// within it already.
struct TemplateFit {
  double scale;
  cv::Size size;
};
TemplateFit FitTemplateArea(cv::Size size);

// The templates of a file, less those that are incomplete; none when it cannot be read. One larger than
// kLargestTemplateArea is brought within it, lines and all.
std::vector<LayoutTemplate> ReadLayoutTemplates(const std::filesystem::path& path);

enum class FileMode { kReplace, kAppend };

// Appending creates a missing file, and leaves one that is not well-formed as it is.
void WriteLayoutTemplates(const std::filesystem::path& path, const std::vector<LayoutTemplate>& templates,
                          FileMode mode);

}  // namespace kcv
