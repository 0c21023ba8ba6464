// Evening out the dark and the bright regions of a picture.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

// Lifts dark regions by `shadow` and lowers bright ones by `highlight` (0 to 100 each), in place. Does nothing to a
// gray image.
void AdjustShadowHighlight(cv::Mat& image, int shadow, int highlight);

}  // namespace kcv
