// Comparing pictures, and keeping them for a look.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace kcv::test {

// Both have pixels, of one size and type, and no two bytes differ by more than `tolerance`.
testing::AssertionResult SamePixels(const cv::Mat& actual, const cv::Mat& expected, int tolerance = 0);

// The fraction of bytes that differ; 1 when the sizes or types do.
double DifferingFraction(const cv::Mat& actual, const cv::Mat& expected);

// Writes "<test>.<name>.png" into the folder that the environment variable KCV_PICTURES names, if it is set.
void KeepPicture(const std::string& name, const cv::Mat& picture);

}  // namespace kcv::test
