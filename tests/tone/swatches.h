// Small pictures of known levels, from which a tone curve can be read back.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace kcv::test {

inline cv::Mat Flat(const cv::Vec3b& colour, cv::Size size = {8, 8}) { return {size, CV_8UC3, cv::Scalar(colour)}; }

inline cv::Mat FlatGray(int level, cv::Size size = {8, 8}) { return {size, CV_8UC1, cv::Scalar(level)}; }

inline cv::Vec3b FirstPixel(const cv::Mat& colour) { return colour.at<cv::Vec3b>(0, 0); }

struct Stripe {
  int level;
  int rows;
};

// A gray picture whose first row holds each level once. The stripes below it decide what the picture measures.
inline cv::Mat RampOver(const std::vector<Stripe>& stripes = {}) {
  cv::Mat picture(1, 256, CV_8UC1);
  for (int level = 0; level < 256; ++level) picture.at<std::uint8_t>(level) = level;
  for (const auto [level, rows] : stripes) picture.push_back(FlatGray(level, {256, rows}));
  return picture;
}

// From a level to what becomes of it.
using CurvePoints = std::map<int, int>;

// Whether the first row of a RampOver picture went through a curve with these points.
inline testing::AssertionResult FollowsCurve(const cv::Mat& result, const CurvePoints& points) {
  if (result.cols != 256 || result.channels() != 1) return testing::AssertionFailure() << "not a gray ramp";
  for (const auto& [from, to] : points) {
    const int actual = result.at<std::uint8_t>(0, from);
    if (actual != to) return testing::AssertionFailure() << from << " became " << actual << ", not " << to;
  }
  return testing::AssertionSuccess();
}

inline cv::Mat Merged(const cv::Mat& blue, const cv::Mat& green, const cv::Mat& red) {
  cv::Mat colour;
  cv::merge(std::vector{blue, green, red}, colour);
  return colour;
}

inline cv::Mat Plane(const cv::Mat& colour, int channel) {
  cv::Mat plane;
  cv::extractChannel(colour, plane, channel);
  return plane;
}

}  // namespace kcv::test
