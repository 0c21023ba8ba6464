// Flattening the pages of open books. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

/// The upper and the lower edge of one page, in pixels of the picture they were found on. The host allocates the
/// record, may edit it between calls, and passes one for each page.
///
/// Only the first `count` points of a list are valid. Functions read a negative count as 0 and one above the list's
/// capacity as that capacity; they store as many points as fit, and leave the other slots as they are.
struct LandmarkRecord {
  KPoint curve0[5000];  ///< The upper edge.
  KPoint curve1[5000];  ///< The lower edge.
  KPoint keys0[30];     ///< Key points of the upper edge, for an operator to move.
  KPoint keys1[30];     ///< Key points of the lower edge.
  std::int32_t curve0Count = 0;
  std::int32_t keys0Count = 0;
  std::int32_t curve1Count = 0;
  std::int32_t keys1Count = 0;
};

extern "C" {

// ---- Flattening by landmarks

// ---- Flattening between curves

// ---- Fingers and dark margins

// ---- Glass plate and contrast

}  // extern "C"
