// White balance for pages.
#pragma once

#include <opencv2/core.hpp>

#include "tone/channels.h"

namespace kcv {

// The tables that make the nearly neutral pixels of a colour image gray. They change nothing when there are too few.
ChannelTables ColourCastCorrection(const cv::Mat& colour);

}  // namespace kcv
