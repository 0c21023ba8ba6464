// Printed pages, and what a scanner or a camera does to them. Everything is the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv::test {

inline const cv::Size kA4At300Dpi(2480, 3508);
inline const cv::Scalar kPaper(238, 240, 242);
inline const cv::Scalar kInk(35, 32, 30);
inline const cv::Scalar kMat(28, 26, 25);

// Fills `area` with left-aligned lines of words, `linePitch` pixels apart. Another seed gives other words.
void DrawText(cv::Mat& image, const cv::Rect& area, int linePitch, const cv::Scalar& ink = kInk, int seed = 1);

struct PageStyle {
  cv::Scalar paper = kPaper;
  cv::Scalar ink = kInk;
  int lines = 24;
  int seed = 1;
};

// A clean, level colour page, with margins of a tenth of its size.
cv::Mat DrawTextPage(cv::Size size, const PageStyle& style = {});

// Turned counter-clockwise about its centre, at the same size, with `fill` where nothing lands.
cv::Mat Skewed(const cv::Mat& image, double degrees, const cv::Scalar& fill = kPaper);

// Lit fully at the left edge, and by the fraction `rightBrightness` at the right.
cv::Mat Shaded(const cv::Mat& image, double rightBrightness);

// With Gaussian sensor noise.
cv::Mat Noisy(const cv::Mat& image, double sigma, int seed = 1);

// Every byte at random.
cv::Mat RandomImage(cv::Size size, int channels, int seed = 1);

std::vector<std::uint8_t> EncodeJpeg(const cv::Mat& image, int quality = 90);

// The page that speed is measured on: A4 at 300 dpi, 50 lines on slightly noisy paper, skewed by 1.5 degrees.
const std::vector<std::uint8_t>& StandardPageJpeg();
const cv::Mat& StandardPage();

}  // namespace kcv::test
