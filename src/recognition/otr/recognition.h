// Naming a photographed ticket by its template.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "recognition/otr/ticket_template.h"

namespace kcv {

struct TicketMatch {
  float score = 0;
  float angle = 0;       // By which the ticket lies turned clockwise, from -360 to 90.
  cv::Point stampPoint;  // In the photograph at its working size.
  std::string name;
};

using CropPaths = std::array<std::string, 2>;

// The best match, however poor, whose crops are written to `cropPaths`. Nothing when no template of the ticket's size
// scores above 0, or when the best has variants but no background to tell them by; the operator is told of that.
std::optional<TicketMatch> RecognizeTicket(const cv::Mat& photo, const std::vector<TicketTemplate>& templates,
                                           const CropPaths& cropPaths);

}  // namespace kcv
