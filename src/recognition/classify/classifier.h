// Names the kind of a ticket by its ruling lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "recognition/classify/layout_template.h"

namespace kcv {

// The name of the template that fits best, followed by the index of the title's colour when it has several. Nothing
// when no template has the picture's shape; the first that has it when the lines of none fit.
std::optional<std::string> RecognizeTicketLayout(const cv::Mat& image, const std::vector<LayoutTemplate>& templates);

// The same, with the templates of the first file that had any: they are kept for the life of the process.
std::optional<std::string> ClassifyTicketImage(const cv::Mat& image, const std::filesystem::path& templateFile);

}  // namespace kcv
