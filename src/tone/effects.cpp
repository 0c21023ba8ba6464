// The random effects draw from the C library's generator and never seed it, so a host that wants them repeatable can.
#include "tone/effects.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/canvas.h"
#include "ops/threshold.h"
#include "tone/channels.h"

namespace kcv {
namespace {

// The luma in single precision, as the effects that compute in floating point take it.
float ExactLuma(const cv::Vec3b& pixel) {
  return 0.114F * pixel[kBlue] + 0.587F * pixel[kGreen] + 0.299F * pixel[kRed];
}

cv::Mat_<float> ExactGray(const cv::Mat& colour) {
  cv::Mat_<float> gray(colour.size());
  ForEachPixel(colour, [level = gray[0]](const cv::Vec3b& pixel) mutable { *level++ = ExactLuma(pixel); });
  return gray;
}

// Each pixel takes the colour of one that lies one or two pixels below it and to its right.
void DiffusePixels(cv::Mat_<cv::Vec3b>& image) {
  for (int y = 0; y < image.rows - 2; ++y) {
    for (int x = 0; x < image.cols - 2; ++x) {
      const int row = y + 1 + std::rand() % 2;
      const int column = x + 1 + std::rand() % 2;
      image(y, x) = image(row, column);
    }
  }
}

// Frosted glass. Working at half size makes the grain coarser.
cv::Mat DiffuseEffect(const cv::Mat& colour) {
  if (colour.rows < 2 || colour.cols < 2) return {};
  cv::Mat_<cv::Vec3b> half = Resize(colour, colour.size() / 2);
  DiffusePixels(half);
  return Resize(half, colour.size());
}

// Each new channel mixes the old red and green, rounded to a level, and then adds a share of the old blue, rounded
// again.
cv::Mat sepiaEffect(const cv::Mat& colour) {
  struct Shares {
    double blue, green, red;
  };
  // Of the new blue, green and red.
  constexpr Shares kShares[3] = {{0.131, 0.534, 0.272}, {0.168, 0.686, 0.349}, {0.189, 0.769, 0.393}};
  // Rounds as SaturateToByte does, halves to the even level, but inline: six times for each pixel.
  const auto level = [](double value) { return ClampToByte(cvRound(value)); };
  cv::Mat_<cv::Vec3b> sepia(colour.size());
  ForEachPixel(colour, [&, out = sepia[0]](const cv::Vec3b& pixel) mutable {
    for (int channel = 0; channel < 3; ++channel) {
      const Shares& shares = kShares[channel];
      const int warm = level(shares.red * pixel[kRed] + shares.green * pixel[kGreen]);
      (*out)[channel] = level(warm + shares.blue * pixel[kBlue]);
    }
    ++out;
  });
  return sepia;
}

// Dividing by the blurred picture leaves only what is darker than its surroundings.
cv::Mat PencilSketchEffect(const cv::Mat& colour) {
  constexpr double kAvoidsZero = 0.01 * 255;
  const cv::Mat gray = ExactGray(colour);
  cv::Mat blurred;
  cv::GaussianBlur(gray, blurred, {25, 25}, 0);
  blurred += kAvoidsZero;
  cv::Mat sketch;
  cv::divide(gray, blurred, sketch, 255, CV_8U);
  return AsColour(sketch);
}

cv::Mat FindEdgesEffect(const cv::Mat& image) {
  const cv::Matx13f across(-1, 0, 1);
  const cv::Matx13f along(1, 3, 1);
  cv::Mat edges(image.size(), image.type());
  cv::Mat plane;
  cv::Mat dx;
  cv::Mat dy;
  for (int channel = 0; channel < image.channels(); ++channel) {
    cv::extractChannel(image, plane, channel);
    cv::sepFilter2D(plane, dx, CV_16S, across, along);
    cv::sepFilter2D(plane, dy, CV_16S, along, across);
    dx = cv::abs(dx);
    dy = cv::abs(dy);
    cv::addWeighted(dx, 0.5, dy, 0.5, 0, plane, CV_8U);
    cv::insertChannel(plane, edges, channel);
  }
  return edges;
}

// The darkest third of the levels runs from black to blue, the next on to cyan and the last on to white. Every step is
// in single precision, through the luma's share of white and back, which moves some levels by one from what tripling
// the luma itself gives. A row at a time, so that OpenCV's conversion to 8 bits rounds without a branch for each value.
cv::Mat IceToneEffect(const cv::Mat& colour) {
  cv::Mat ice(colour.size(), CV_8UC3);
  cv::Mat_<cv::Vec3f> tones(1, colour.cols);
  for (int y = 0; y < colour.rows; ++y) {
    std::ranges::transform(std::span(colour.ptr<cv::Vec3b>(y), colour.cols), tones[0], [](const cv::Vec3b& pixel) {
      const float share = ExactLuma(pixel) / 255;
      return cv::Vec3f(3 * share * 255, (3 * share - 1) * 255, (3 * share - 2) * 255);
    });
    cv::Mat row = ice.row(y);
    tones.convertTo(row, CV_8U);
  }
  return ice;
}

// Blocks that overlap by half, each in the colour of a random pixel of its own.
cv::Mat RandomBlockMosaicEffect(const cv::Mat& colour) {
  constexpr int kStep = 9;
  const auto near = [](int centre) {
    return centre + cvFloor((2 * kStep - 1) * (static_cast<float>(std::rand() % 100) / 100 - 0.5F));
  };
  cv::Mat mosaic = colour.clone();
  for (int y = kStep; y < colour.rows - kStep - 1; y += kStep) {
    for (int x = kStep; x < colour.cols - kStep - 1; x += kStep) {
      const int row = near(y);
      const int column = near(x);
      mosaic({x - kStep, y - kStep, 2 * kStep, 2 * kStep}).setTo(colour.at<cv::Vec3b>(row, column));
    }
  }
  return mosaic;
}

// The mean of four copies, shifted up, down, left and right. The last row and the last column take no part.
cv::Mat ShiftAverageEffect(const cv::Mat& image) {
  constexpr int kShift = 5;
  if (image.rows <= kShift || image.cols <= kShift) return {};
  const auto before = [](int at) { return at >= kShift ? at - kShift : at; };
  const auto after = [](int at, int size) { return at + kShift < size - 1 ? at + kShift : at; };

  cv::Mat average = image.clone();
  for (int y = 0; y < image.rows - 1; ++y) {
    for (int x = 0; x < image.cols - 1; ++x) {
      const std::array sources{image.ptr(before(y), x), image.ptr(after(y, image.rows), x), image.ptr(y, before(x)),
                               image.ptr(y, after(x, image.cols))};
      for (int channel = 0; channel < image.channels(); ++channel) {
        int sum = 0;
        for (const std::uint8_t* source : sources) sum += source[channel];
        average.ptr(y, x)[channel] = SaturateToByte(sum / 4.0);
      }
    }
  }
  return average;
}

}  // namespace

cv::Mat ApplyEffect(cv::Mat& image, Effect effect) {
  switch (effect) {
    case Effect::kGray: return ToGrayMatrix(image);
    case Effect::kBlackAndWhite: return BlockAdaptiveThresholdMat(image);
    case Effect::kDiffuse: return DiffuseEffect(AsColour(image));
    case Effect::kSepia: return sepiaEffect(AsColour(image));
    case Effect::kPencilSketch: return PencilSketchEffect(AsColour(image));
    case Effect::kFindEdges: return FindEdgesEffect(image);
    case Effect::kIceTone: return IceToneEffect(AsColour(image));
    case Effect::kRandomBlockMosaic: return RandomBlockMosaicEffect(AsColour(image));
    case Effect::kShiftAverage: return ShiftAverageEffect(image);
    case Effect::kNegative: cv::bitwise_not(image, image); break;
  }
  return image;
}

bool ApplyEffectInside(cv::Mat& image, Effect effect, const cv::Rect& area) {
  cv::Mat part = Cut(image, area);
  return !part.empty() && Paste(image, ApplyEffect(part, effect), area.tl());
}

}  // namespace kcv
