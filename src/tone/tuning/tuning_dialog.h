// The dialog of the tuning modes: a preview in one window and its trackbars in another.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Waits for a key, then closes all of the library's windows. A mode whose outcome is kept writes its last preview into
// `image`. False for an unknown mode, and when no window can be opened.
bool TuneInteractively(cv::Mat& image, unsigned modeNumber);

}  // namespace kcv
