// How well the print on a ticket fits a template. The ticket is level, and as large as the template describes it.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "recognition/otr/ticket_template.h"

namespace kcv {

// The bounding rectangles of the dark marks, in no particular order.
std::vector<cv::Rect> FindTicketBlobRects(const cv::Mat& ticket);

// With equal positive weights the score runs from 1, when no area fits, to 2. It is 0 without areas or weights.
float ScoreTemplateItems(const std::vector<TemplateItem>& items, const std::vector<cv::Rect>& blobs);

// Whether the ticket is its template's variant: whether the background region holds exactly one broad, dark block.
bool CheckSameTicketBackground(const cv::Mat& ticket, const cv::Rect& background);

}  // namespace kcv
