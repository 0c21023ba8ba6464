/*
 * Draws text pages and wears them out. DrawText writes into the picture it is given, while Skewed,
 * Shaded and Noisy return new ones and so can be chained, as StandardPageJpeg does. The random
 * parts start from a seed on each call, which makes the results repeatable.
 */
#include "support/page.h"

#include <algorithm>
#include <array>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace kcv::test {
namespace {

constexpr std::array kWords{"the",    "of",    "and",   "paper", "light", "a",      "scanner", "page",  "with",
                            "margin", "every", "line",  "is",    "read",  "before", "morning", "clerk", "in",
                            "ledger", "ink",   "quiet", "folio", "to",    "bound",  "harbour", "wrote", "by"};

}  // namespace

void DrawText(cv::Mat& image, const cv::Rect& area, int linePitch, const cv::Scalar& ink, int seed) {
  constexpr int kFont = cv::FONT_HERSHEY_SIMPLEX;
  // The standard page has 2806 rows for 50 lines: a pitch of 56, a scale of 1.27 and strokes 3
  // pixels thick.
  const double scale = linePitch / 44.0;
  const int thickness = std::max(1, linePitch / 16);
  cv::RNG random(seed);
  for (int top = area.y; top + linePitch <= area.br().y; top += linePitch) {
    std::string line;
    while (true) {
      const std::string longer = line + kWords[random.uniform(0, static_cast<int>(kWords.size()))];
      // The word that would overflow is dropped, and the next line draws a fresh one.
      if (cv::getTextSize(longer, kFont, scale, thickness, nullptr).width > area.width) break;
      line = longer + ' ';
    }
    cv::putText(image, line, {area.x, top + linePitch * 2 / 3}, kFont, scale, ink, thickness, cv::LINE_AA);
  }
}

cv::Mat DrawTextPage(cv::Size size, const PageStyle& style) {
  cv::Mat page(size, CV_8UC3, style.paper);
  const cv::Rect body(size.width / 10, size.height / 10, size.width * 8 / 10, size.height * 8 / 10);
  // At least 4 pixels, because a pitch of 0 would keep DrawText from ever moving down.
  DrawText(page, body, std::max(body.height / style.lines, 4), style.ink, style.seed);
  return page;
}

cv::Mat Skewed(const cv::Mat& image, double degrees, const cv::Scalar& fill) {
  const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(image.cols / 2.0F, image.rows / 2.0F), degrees, 1);
  cv::Mat skewed;
  cv::warpAffine(image, skewed, turn, image.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, fill);
  return skewed;
}

cv::Mat Shaded(const cv::Mat& image, double rightBrightness) {
  cv::Mat shaded = image.clone();
  // For 0.6 and 1000 columns, column 500 is scaled by 0.8 and the last by just over 0.6.
  for (int x = 0; x < shaded.cols; ++x) shaded.col(x) *= 1 - (1 - rightBrightness) * x / shaded.cols;
  return shaded;
}

cv::Mat Noisy(const cv::Mat& image, double sigma, int seed) {
  // Signed, so that noise can darken too; cv::add then saturates the sum to 0 to 255.
  cv::Mat noise(image.size(), CV_16SC(image.channels()));
  cv::RNG(seed).fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(sigma));
  cv::Mat noisy;
  cv::add(image, noise, noisy, cv::noArray(), CV_8U);
  return noisy;
}

cv::Mat RandomImage(cv::Size size, int channels, int seed) {
  cv::Mat image(size, CV_8UC(channels));
  // The upper bound is exclusive, so 255 can occur.
  cv::RNG(seed).fill(image, cv::RNG::UNIFORM, 0, 256);
  return image;
}

std::vector<std::uint8_t> EncodeJpeg(const cv::Mat& image, int quality) {
  std::vector<std::uint8_t> jpeg;
  cv::imencode(".jpg", image, jpeg, {cv::IMWRITE_JPEG_QUALITY, quality});
  return jpeg;
}

const std::vector<std::uint8_t>& StandardPageJpeg() {
  static const auto jpeg = EncodeJpeg(Noisy(Skewed(DrawTextPage(kA4At300Dpi, {.lines = 50}), 1.5), 3));
  return jpeg;
}

const cv::Mat& StandardPage() {
  // Decoded from the JPEG, so it carries the same compression losses. It is built once and shared
  // by all callers.
  static const cv::Mat page = cv::imdecode(StandardPageJpeg(), cv::IMREAD_COLOR);
  return page;
}

}  // namespace kcv::test
