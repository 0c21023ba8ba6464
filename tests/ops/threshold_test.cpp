/*
 * Checks the thresholding calls in two ways. Slow forms written directly from the formulas must
 * agree with the library pixel by pixel on a picture full of hard cases, and on a noisy, unevenly
 * lit page each call must recover the clean text. PlainThreshold picks one level from a histogram
 * by way of PlainClass, and the block and Bernsen forms build on it, so a change there moves all
 * three.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/matrix.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"

namespace kcv::test {
namespace {

// The thresholds once more, straight from their definitions, to hold the fast forms against.

struct PlainClass {
  double count = 0, variance = 0, entropy = 0, distance = 0;

  // Gathers the statistics of the levels from first to last, both included. The distance is the
  // sum of squared differences from the threshold rather than from the mean.
  PlainClass(const std::array<double, 256>& histogram, int first, int last, int threshold) {
    double sum = 0, squares = 0;
    for (int i = first; i <= last; ++i) {
      count += histogram[i];
      sum += i * histogram[i];
      squares += i * i * histogram[i];
      distance += (i - threshold) * (i - threshold) * histogram[i];
    }
    // The mean of the squares less the square of the mean. The range must hold at least one pixel,
    // or this divides by zero.
    variance = squares / count - (sum / count) * (sum / count);
    for (int i = first; i <= last; ++i) {
      if (histogram[i] > 0) entropy -= histogram[i] / count * std::log(histogram[i] / count);
    }
  }
  // Infinite when all pixels share one level, because the variance is then zero. PlainThreshold
  // skips such scores.
  double Fit() const { return count * std::log(count / std::sqrt(variance)); }
};

// Tries every split between the darkest and the brightest level and keeps the best one by each of
// four criteria. Methods 1 to 4 return one of them, and any other number returns their mean.
int PlainThreshold(const cv::Mat_<std::uint8_t>& gray, int method) {
  std::array<double, 256> histogram{};
  for (const int level : gray) ++histogram[level];
  const int low = *std::min_element(gray.begin(), gray.end());
  const int high = *std::max_element(gray.begin(), gray.end());
  // A flat picture has no split. One level lower makes it all white under a "greater than" test,
  // so 7 gives 6, but black stays black at 0.
  if (low == high) return std::max(low - 1, 0);

  int chosen[4] = {-1, -1, -1, -1};
  double best[4] = {};
  // Stopping before high keeps both classes populated, since the first holds low and the second
  // holds high.
  for (int t = low; t < high; ++t) {
    const PlainClass a(histogram, low, t, t), b(histogram, t + 1, high, t);
    // All four are written so that the larger is better, hence the minus signs. In order they
    // reward little spread within the classes, a good fit, much entropy, and equal distances on
    // both sides.
    const double scores[] = {-(a.count * a.variance + b.count * b.variance), a.Fit() + b.Fit(), a.entropy + b.entropy,
                             -std::abs(a.distance - b.distance) / (a.distance + b.distance)};
    for (int k = 0; k < 4; ++k) {
      // The strict comparison keeps the lowest of equal splits.
      if (std::isfinite(scores[k]) && (chosen[k] < 0 || scores[k] > best[k])) chosen[k] = t, best[k] = scores[k];
    }
  }
  // The second criterion may find no finite score at all, as in a picture with two levels. It is
  // then left out, and the sum is divided by 3.
  const int mean = (chosen[0] + std::max(chosen[1], 0) + chosen[2] + chosen[3]) / (chosen[1] < 0 ? 3 : 4);
  const int choice = method >= 1 && method <= 4 ? chosen[method - 1] : mean;
  // With levels 10 and 200 only, every split has the same variance, so method 1 chooses 10. That
  // is not above low, and the result becomes (10 + 200) / 2 = 105.
  return choice > low ? choice : (low + high) / 2;
}

cv::Mat PlainBlockThreshold(const cv::Mat& gray, int method, int side) {
  const int global = PlainThreshold(gray, method);
  // Rounded up, so that the last row and column of blocks may be partial: 163 rows in blocks of 64
  // make 3.
  cv::Mat map((gray.rows + side - 1) / side, (gray.cols + side - 1) / side, CV_8UC1);
  for (int y = 0; y < map.rows; ++y) {
    for (int x = 0; x < map.cols; ++x) {
      const cv::Rect block = cv::Rect(x * side, y * side, side, side) & cv::Rect({}, gray.size());
      // Halfway between the block and the whole picture, cut to a whole number: 120 and 101 give
      // 110.
      map.at<std::uint8_t>(y, x) = static_cast<int>(0.5 * PlainThreshold(gray(block), method) + 0.5 * global);
    }
  }
  cv::resize(map, map, gray.size(), 0, 0, cv::INTER_CUBIC);
  return gray > map;
}

cv::Mat PlainBernsen(const cv::Mat& gray) {
  // The float is widened on purpose of equality: 1 - 0.2F is slightly below 0.8, so a global
  // threshold of 100 gives a lower limit of 79, where a double 0.2 would give 80.
  constexpr double kTolerance = 0.2F;
  const int global = PlainThreshold(gray, 0);
  cv::Mat binary(gray.size(), CV_8UC1);
  for (int y = 0; y < gray.rows; ++y) {
    for (int x = 0; x < gray.cols; ++x) {
      // Near the edges the window of 17 by 17 shrinks to what lies in the picture, and the mean is
      // taken over that part.
      const cv::Mat window = gray(cv::Rect(x - 8, y - 8, 17, 17) & cv::Rect({}, gray.size()));
      double least = 0, most = 0;
      cv::minMaxLoc(window, &least, &most);
      const int mean = static_cast<int>(cv::sum(window)[0] / window.total());
      const int level = gray.at<std::uint8_t>(y, x);
      // Where the window has contrast, its own mean decides. In flat areas the mean is averaged
      // with the global threshold, so that slight noise does not decide alone.
      const bool local = level >= (most - least > int(kTolerance * global) ? mean : (global + mean) / 2);
      // Far from the global threshold the window has no say: with 100, levels above 120 are white
      // and those below 79 black.
      const bool light = level > int((1 + kTolerance) * global) || (level >= int((1 - kTolerance) * global) && local);
      binary.at<std::uint8_t>(y, x) = light ? 255 : 0;
    }
  }
  return binary;
}

// Text fading into shadow, above a flat gradient, pure noise and plain black.
cv::Mat HardPicture() {
  cv::Mat picture = AsGray(Noisy(Shaded(DrawTextPage({201, 163}, {.lines = 8}), 0.2), 3));
  // The size and type have to match those of the rows exactly. Otherwise copyTo would allocate a
  // new matrix for the view and leave the picture as it was.
  Shaded(cv::Mat(30, 201, CV_8UC1, 220), 0.1).copyTo(picture.rowRange(100, 130));
  RandomImage({100, 33}, 1).copyTo(picture(cv::Rect(0, 130, 100, 33)));
  picture(cv::Rect(150, 130, 51, 33)) = 0;
  return picture;
}

TEST(Thresholds, EqualTheirDefinitions) {
  const cv::Mat gray = HardPicture();
  const Image image(gray);
  EXPECT_TRUE(SamePixels(TakePixels(kcvOptimalThreshold(image)), gray > PlainThreshold(gray, 0)));
  // Without further arguments the call equals method 0 with blocks of 64.
  EXPECT_TRUE(SamePixels(TakePixels(kcvAdaptiveThreshold(image)), PlainBlockThreshold(gray, 0, 64)));
  for (const int method : {0, 1, 2, 3, 4, 5}) {
    // The block side is limited to a range: -3 is raised to 8, and INT_MAX is lowered to 201, the
    // longer side of the picture.
    for (const auto& [asked, side] : {std::pair(-3, 8), {25, 25}, {INT_MAX, 201}}) {
      EXPECT_TRUE(
          SamePixels(TakePixels(kcvAdaptiveThresholdEx(image, method, asked)), PlainBlockThreshold(gray, method, side)))
          << "method " << method << ", blocks of " << side;
    }
  }
  EXPECT_TRUE(SamePixels(image.Pixels(), gray));
}

TEST(Thresholds, BernsenEqualsItsDefinitionOnTheInputThatItBlurs) {
  const Image image(HardPicture());
  cv::Mat blurred;
  // The expected input has to be prepared before the call, because kcvBernsenThreshold overwrites
  // its image with the blurred one.
  cv::GaussianBlur(image.Pixels(), blurred, {3, 3}, 0);
  EXPECT_TRUE(SamePixels(TakePixels(kcvBernsenThreshold(image)), PlainBernsen(blurred)));
  EXPECT_TRUE(SamePixels(image.Pixels(), blurred));
}

TEST(Thresholds, LeaveBlackTextOnWhitePaper) {
  const cv::Mat clean = DrawTextPage({900, 1200});
  const cv::Mat truth = AsGray(clean) > 136;
  const struct {
    const char* name;
    KImage* (*binarise)(KImage*);
    double rightBrightness;
  } cases[] = {{"optimal", kcvOptimalThreshold, 1.0},
               {"bernsen", kcvBernsenThreshold, 0.9},
               {"block", kcvAdaptiveThreshold, 0.75},
               {"gaussian", kcvAdaptiveThreshold2, 0.4}};
  for (const auto& [name, binarise, rightBrightness] : cases) {
    const cv::Mat binary = TakePixels(binarise(Image(Noisy(Shaded(clean, rightBrightness), 1.5))));
    KeepPicture(name, binary);
    // A blank white result would differ by the whole of the ink and fail.
    EXPECT_LT(DifferingFraction(binary, truth), 0.03) << name;  // The ink is 6 % of the page.
    EXPECT_FALSE(binarise(nullptr)) << name;
    EXPECT_EQ(TakePixels(binarise(Image(kcvCreate(1, 1, 3, 9, 9, 9)))).size(), cv::Size(1, 1)) << name;
  }
}

TEST(Thresholds, AFixedOneUsesTheStandardWeightsAndGrayStyleTheSwappedOnes) {
  const Image blue(kcvCreate(1, 1, 3, 0, 0, 255));
  // Blue gets the weight of red here: 0.299 * 255 = 76.
  EXPECT_EQ(TakePixels(kcvGrayStyle(blue)).at<std::uint8_t>(0), 76);
  // The standard weight of blue gives 0.114 * 255 = 29. Only levels above the threshold turn
  // white, so 28 gives 255 and 29 gives 0.
  for (const auto& [threshold, level] : {std::pair(28, 255), {29, 0}, {INT_MIN, 255}, {INT_MAX, 0}}) {
    EXPECT_EQ(TakePixels(kcvThreshold(blue, threshold)).at<std::uint8_t>(0), level);
  }
}

}  // namespace
}  // namespace kcv::test
