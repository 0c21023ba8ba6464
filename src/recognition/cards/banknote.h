// The denomination of a photographed banknote, and the place of its serial number.
#pragma once

#include <optional>

#include <opencv2/core.hpp>

namespace kcv {

// Both in colour, at half the photograph's scale.
struct BanknoteReading {
  cv::Mat annotated;  // The note, with its denomination written on it and its serial number framed.
  cv::Mat serial;     // Empty when its place is beyond the note's edge.
};

// Nothing when no note is found, or no feature block on it.
std::optional<BanknoteReading> ReadBanknote(const cv::Mat& photo);

}  // namespace kcv
