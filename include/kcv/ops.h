// Binarisation and basic operations. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Gray and black-and-white images. Each result is a new one-channel image; black-and-white means 0 and 255.

/// The image in gray. The weights of red and blue are **swapped**: pure blue becomes 76 and pure red 29.
KCV_API KImage* kcvGrayStyle(KImage* image);

/// White where the gray level is above `threshold`.
KCV_API KImage* kcvThreshold(KImage* image, int threshold);

/// Black and white by one threshold, chosen from the histogram. For evenly lit pages.
KCV_API KImage* kcvOptimalThreshold(KImage* image);

/// Black and white by a threshold that follows the lighting, chosen for each block of 64 x 64 pixels.
KCV_API KImage* kcvAdaptiveThreshold(KImage* image);

/// kcvAdaptiveThreshold with blocks of `blockSize` pixels (at least 8) and a choice of criterion: `method` 1 is least
/// variance, 2 least error, 3 most entropy, 4 balanced distances, and any other value the mean of the four.
KCV_API KImage* kcvAdaptiveThresholdEx(KImage* image, int method, int blockSize);

/// White where a pixel is brighter than the Gaussian-weighted mean of the 65 x 65 pixels around it.
KCV_API KImage* kcvAdaptiveThreshold2(KImage* image);

/// Black and white by the contrast within 17 x 17 pixels. **Changes its input**, which it first blurs slightly.
KCV_API KImage* kcvBernsenThreshold(KImage* image);

}  // extern "C"
